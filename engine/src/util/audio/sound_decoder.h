#pragma once
// Decoding of a whole sound file from the resource archive into the program's sample format
// (interleaved signed 16-bit stereo at 48000 Hz) through FFmpeg.

#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

// The samples (both channels counted) of the archive entry at `archivePath`; empty when the
// entry is missing or damaged, or FFmpeg cannot open, probe, decode or resample it. Runs on the
// calling thread.
Optional<std::vector<i16>> decodeArchiveSound(std::string_view archivePath);
