#include "program/measurement.h"

#include <cmath>

#include <fmt/format.h>

#include "program/settings.h"
#include "util/error.h"

namespace {

struct Unit {
    float imperialFactor;
    const char* metricSuffix;
    const char* imperialSuffix;
};

const Unit& unitOf(MeasurementKind kind) {
    static constexpr Unit kLength{3.28084f, "m", "ft"};
    static constexpr Unit kSpeed{0.6213712f, " km/h", " mph"};
    static constexpr Unit kArea{10.7639f, " m²", " sqft"};
    switch (kind) {
        case MeasurementKind::Length: return kLength;
        case MeasurementKind::Speed: return kSpeed;
        case MeasurementKind::Area: return kArea;
    }
    unreachable();
}

}  // namespace

std::string formatMeasurement(const Settings& settings, MeasurementKind kind, float value, float precision) {
    const Unit& unit = unitOf(kind);
    const bool imperial = settings.measurement_mode == MeasurementMode::Imperial;
    // Every step in 32-bit floats, so that the texts match what the user saw before.
    const float converted = imperial ? value * unit.imperialFactor : value;
    const float rounded = std::round(converted * precision) / precision;
    return fmt::format("{}{}", rounded, imperial ? unit.imperialSuffix : unit.metricSuffix);
}
