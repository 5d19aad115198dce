#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "app/version.h"

namespace app {

CommandLineOutcome parseCommandLine(int argc, const char* const* argv, CommandLineOptions& options, std::ostream& out,
                                    std::ostream& err) {
    CLI::App parser("", "Orvanta");
    parser.set_version_flag("-v,--version", versionText());
    parser.add_flag("--restart-test", options.restartTest);
    parser.add_flag("--curl-verbose", options.curlVerbose);
    parser.add_flag("--skip-updater", options.skipUpdater);
    parser.add_flag("--force-update", options.forceUpdate);
    parser.add_flag("--disable-auto-skip", options.disableAutoSkip);
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << parser.help();
        return {false, 0};
    } catch (const CLI::CallForVersion&) {
        out << versionText() << "\n";
        return {false, 0};
    } catch (const CLI::ParseError& error) {
        err << error.what() << "\n";
        return {false, 1};
    }
    return {};
}

}  // namespace app
