#include "support/test_paths.h"

#include <filesystem>

namespace test_paths {

const char* builtProgramdata() { return ORVANTA_BINARY_DIR "/programdata"; }
// Made on first use, so a test may write its pictures into it on a fresh build tree whatever
// test runs first.
const char* testOutputDir() {
    static const char* const directory = [] {
        std::error_code ignored;
        std::filesystem::create_directories(ORVANTA_BINARY_DIR "/test-output", ignored);
        return ORVANTA_BINARY_DIR "/test-output";
    }();
    return directory;
}
const char* executable() { return ORVANTA_BINARY_DIR "/orvanta"; }
const char* iconTable() { return ORVANTA_SOURCE_DIR "/resources/icons/icon_table.txt"; }
const char* sourceDir() { return ORVANTA_SOURCE_DIR; }
const char* testMediaDir() { return ORVANTA_BINARY_DIR "/test-media"; }
const char* ffmpegExecutable() { return ORVANTA_FFMPEG; }

}  // namespace test_paths
