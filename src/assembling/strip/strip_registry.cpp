#include "assembling/strip/strip_registry.h"

#include <array>

#include "assembling/strip/strip.h"

namespace assembling {

namespace {

std::array<StripMaker, 4>& makers() {
    static std::array<StripMaker, 4> table;
    return table;
}

}  // namespace

void registerStripType(StripType type, StripMaker maker) {
    const auto index = static_cast<std::size_t>(type);
    if (index < makers().size()) makers()[index] = std::move(maker);
}

Shared<Strip> makeStrip(StripType type, Manager& manager, Shared<Track> track) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= makers().size() || !makers()[index]) return nullptr;
    return makers()[index](manager, std::move(track));
}

}  // namespace assembling
