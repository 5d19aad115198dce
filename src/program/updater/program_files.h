#pragma once
// Replacing the program's files with the unpacked files of an update, and the clean-up of the
// next start.
//
// A program file is a regular file directly in the executable directory whose name ends with
// ".dll", ".exe", ".so", ".dylib" or ".zemres", or holds a "." and ends with a digit (versioned
// shared libraries), or is "programdata", "Orvanta" or the running executable's own name. Other
// files (settings, logs, user data) are left alone.

#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"

namespace updater {

inline constexpr std::string_view kUnpackDirName = "orvanta_update_temp";
inline constexpr std::string_view kMovedAsideSuffix = "_update_old";

bool isProgramFile(std::string_view name, std::string_view executableName);

// The moves of one installation, in the order they were made, so that they can be undone.
class ReplacementJournal {
public:
    ReplacementJournal() = default;
    ReplacementJournal(ReplacementJournal&&) = default;
    ReplacementJournal& operator=(ReplacementJournal&&) = default;

    void record(std::string from, std::string to) { moves_.push_back({std::move(from), std::move(to)}); }
    // Moves everything back, newest first; true when every move was undone.
    bool undo();
    bool empty() const { return moves_.empty(); }

private:
    struct Move {
        std::string from;
        std::string to;
    };
    std::vector<Move> moves_;
};

// Moves every program file of `installDir` (and every other file an unpacked file would replace)
// to "{name}_update_old", removing an earlier file of that name first, then moves the regular
// files at the top of `unpackDir` into `installDir`. Subdirectories of the unpack directory stay
// where they are. Refused before anything moves when the unpacked files lack the executable or
// the resource archive; any failing move undoes all earlier ones, so the installation is never
// left without its executable. On success the journal allows the caller to undo the installation
// (when the new program cannot be started).
Expected<ReplacementJournal> replaceFiles(std::string_view installDir, std::string_view unpackDir,
                                          std::string_view executableName);

// Removes every regular file of `installDir` whose name ends with "_update_old", and the unpack
// directory when it is empty. Failures are ignored.
void cleanUpAfterUpdate(std::string_view installDir);

}  // namespace updater
