#pragma once
// The enumerations of the settings record and their stored names.

#include <string_view>

#include "util/optional.h"
#include "util/types.h"

enum class MeasurementMode : u8 { Metric = 0, Imperial = 1 };
enum class SortMode : u8 { DateNewestToOldest = 0, DateOldestToNewest = 1, NameAZ = 2, NameZA = 3 };
enum class TaggingDefaultMode : u8 { Standard = 0, Manual = 1, AskEveryTime = 2 };

// Each name function gives the empty text for a value outside its table; each parse function
// accepts only the exact names, byte for byte.
std::string_view measurementModeName(MeasurementMode mode);
Optional<MeasurementMode> measurementModeFromName(std::string_view name);

std::string_view sortModeName(SortMode mode);
Optional<SortMode> sortModeFromName(std::string_view name);

std::string_view taggingDefaultModeName(TaggingDefaultMode mode);
Optional<TaggingDefaultMode> taggingDefaultModeFromName(std::string_view name);
