#pragma once
// Lengths, speeds and areas as text in the unit system the user chose.

#include <string>

#include "util/types.h"

struct Settings;

enum class MeasurementKind : u8 {
    Length = 0,  // metres
    Speed = 1,   // km/h
    Area = 2,    // square metres
};

// The value converted to the settings' unit system, rounded to 1/precision (halves away from
// zero; 10 keeps one decimal) and written in its shortest form with its unit: "12.3m", "40.5ft",
// "20 km/h", "12 mph", "3 m²", "32.3 sqft".
std::string formatMeasurement(const Settings& settings, MeasurementKind kind, float value, float precision);
