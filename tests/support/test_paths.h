#pragma once
// Where the tests find what the build made and the tree holds. The paths are compiled into one
// small unit of their own, so that no other test unit carries an absolute path on its command
// line and ccache can reuse it from a clone of the tree in another folder.

namespace test_paths {

// The resource archive the build packs beside the program.
const char* builtProgramdata();
// Where rendering tests and screenshots write their pictures (build/test-output, made on first use).
const char* testOutputDir();
// The program `orvanta` in the build tree.
const char* executable();
// resources/icons/icon_table.txt of the source tree.
const char* iconTable();
// The top of the source tree.
const char* sourceDir();
// Where generated test media are kept between runs (build/test-media).
const char* testMediaDir();
// Debian's ffmpeg program, which generates them.
const char* ffmpegExecutable();

}  // namespace test_paths
