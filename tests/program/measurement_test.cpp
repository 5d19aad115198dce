#include <gtest/gtest.h>

#include "program/measurement.h"
#include "program/settings.h"

namespace {

TEST(SettingsMeasurement, ValuesAreRoundedAndWrittenInTheChosenUnits) {
    struct Case {
        MeasurementMode mode;
        MeasurementKind kind;
        float value;
        float precision;
        const char* text;
    };
    const Case cases[] = {
        {MeasurementMode::Metric, MeasurementKind::Length, 12.345f, 10, "12.3m"},
        {MeasurementMode::Imperial, MeasurementKind::Length, 12.345f, 10, "40.5ft"},
        {MeasurementMode::Metric, MeasurementKind::Speed, 20, 1, "20 km/h"},
        {MeasurementMode::Imperial, MeasurementKind::Speed, 20, 1, "12 mph"},
        {MeasurementMode::Metric, MeasurementKind::Area, 3, 1, "3 m²"},
        {MeasurementMode::Imperial, MeasurementKind::Area, 3, 10, "32.3 sqft"},
        {MeasurementMode::Metric, MeasurementKind::Length, 12.0f, 100, "12m"},
        {MeasurementMode::Metric, MeasurementKind::Length, 2.5f, 1, "3m"},    // halves away from zero
        {MeasurementMode::Metric, MeasurementKind::Length, -2.5f, 1, "-3m"},
        {MeasurementMode::Metric, MeasurementKind::Speed, 7.25f, 10, "7.3 km/h"},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.measurement_mode = c.mode;
        EXPECT_EQ(formatMeasurement(settings, c.kind, c.value, c.precision), c.text)
            << c.value << " precision " << c.precision;
    }
}

}  // namespace
