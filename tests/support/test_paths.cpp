#include "support/test_paths.h"

namespace test_paths {

const char* builtProgramdata() { return ORVANTA_BINARY_DIR "/programdata"; }
const char* testOutputDir() { return ORVANTA_BINARY_DIR "/test-output"; }
const char* executable() { return ORVANTA_BINARY_DIR "/orvanta"; }
const char* iconTable() { return ORVANTA_SOURCE_DIR "/resources/icons/icon_table.txt"; }
const char* sourceDir() { return ORVANTA_SOURCE_DIR; }
const char* testMediaDir() { return ORVANTA_BINARY_DIR "/test-media"; }
const char* ffmpegExecutable() { return ORVANTA_FFMPEG; }

}  // namespace test_paths
