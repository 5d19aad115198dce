#include "program/tracker_type.h"

#include <array>

#include "program/name_table.h"

namespace {
constexpr std::array<std::string_view, 2> kTrackerTypes = {"csrt", "nano"};
}  // namespace

std::string_view trackerTypeName(TrackerType type) { return enumName(kTrackerTypes, type); }
Optional<TrackerType> trackerTypeFromName(std::string_view name) {
    return enumFromName<TrackerType>(kTrackerTypes, name);
}
