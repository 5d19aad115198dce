#pragma once
// The handler of fatal signals (segmentation fault, bus error, illegal instruction, arithmetic
// fault, abort). It writes "Got signal N" and the stack, one "#i at <address>, <module> <offset>"
// line per frame, to the standard error stream, to "crash_log.txt" in the user data directory
// and to the log file, then starts the program once more. A program that was itself started by
// such a relaunch does not relaunch again, so a crash at start-up cannot loop.
//
// The handler only makes async-signal-safe calls: everything it needs (paths, the argument and
// environment vectors of the relaunch, the table of loaded modules) is prepared when it is
// installed, the frames are written as raw addresses with module offsets, and every file is
// written with write(2). The launcher shows the crash log on the next start and offers to send it.

#include <string>

namespace app {

struct CrashHandlerOptions {
    std::string crashLogPath;
    // The log file of this run; empty when there is none.
    std::string logFilePath;
    // Replace the process by `relaunchPath` after writing (tests switch it off or point it
    // elsewhere); the relaunch carries the crash mark in its environment.
    bool relaunch = true;
    std::string relaunchPath;
};

// The environment variable that marks a process started by a crash relaunch.
inline constexpr const char* kCrashRelaunchVariable = "ORVANTA_CRASH_RELAUNCH";

// Reads and removes the crash mark of the environment; once it was seen, the handler of this
// process does not relaunch. Call at the start of main.
bool consumeCrashRelaunchMark();

// "<directory>/crash_log.txt".
std::string crashLogPathIn(const std::string& userDataDirectory);

void installCrashHandler(const CrashHandlerOptions& options);
// Takes a new snapshot of the loaded modules (after libraries were loaded, such as the GL driver).
void refreshCrashModules();
// From the end of the quit callback: a fault is only reported ("Got signal N on exit") and the
// process ends with status 128 + N, without a crash log or relaunch.
void installExitSignalHandler();

}  // namespace app
