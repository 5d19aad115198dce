#include "program/settings_names.h"

#include <array>

#include "program/name_table.h"

namespace {

constexpr std::array<std::string_view, 2> kMeasurementModes = {"metric", "imperial"};
constexpr std::array<std::string_view, 4> kSortModes = {
    "date_newest_to_oldest", "date_oldest_to_newest", "name_a_z", "name_z_a"};
constexpr std::array<std::string_view, 3> kTaggingDefaultModes = {"standard", "manual", "ask_every_time"};

}  // namespace

std::string_view measurementModeName(MeasurementMode mode) { return enumName(kMeasurementModes, mode); }
Optional<MeasurementMode> measurementModeFromName(std::string_view name) {
    return enumFromName<MeasurementMode>(kMeasurementModes, name);
}

std::string_view sortModeName(SortMode mode) { return enumName(kSortModes, mode); }
Optional<SortMode> sortModeFromName(std::string_view name) { return enumFromName<SortMode>(kSortModes, name); }

std::string_view taggingDefaultModeName(TaggingDefaultMode mode) { return enumName(kTaggingDefaultModes, mode); }
Optional<TaggingDefaultMode> taggingDefaultModeFromName(std::string_view name) {
    return enumFromName<TaggingDefaultMode>(kTaggingDefaultModes, name);
}
