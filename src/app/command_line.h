#pragma once
// The program's command line: the parser's own help and version options and five plain flags.

#include <iosfwd>

namespace app {

struct CommandLineOptions {
    // Replace the process by a fresh instance started without arguments.
    bool restartTest = false;
    // Every HTTP transfer prints libcurl's protocol trace.
    bool curlVerbose = false;
    // Start the program window without the updater's launcher window.
    bool skipUpdater = false;
    // The updater installs the newest version without asking.
    bool forceUpdate = false;
    // The launcher window never goes on to the program by itself.
    bool disableAutoSkip = false;
};

struct CommandLineOutcome {
    // False when the process ends now with `exitStatus` (help, version or a bad option).
    bool run = true;
    int exitStatus = 0;
};

// Parses argv (the program name included). Help and version print to `out` and end with status
// 0; a bad option prints the parser's message and a line break to `err` and ends with status 1.
CommandLineOutcome parseCommandLine(int argc, const char* const* argv, CommandLineOptions& options, std::ostream& out,
                                    std::ostream& err);

}  // namespace app
