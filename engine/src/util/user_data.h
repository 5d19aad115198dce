#pragma once
// The per-user data directory and the log file that lives in it.

#include <string>
#include <string_view>

// The per-user data directory (no trailing "/"): "$XDG_DATA_HOME/tamrova/orvanta", else
// "$HOME/.local/share/tamrova/orvanta", created (0700) on first use and cached for the process.
// Raises "Cannot determine save directory\n" when neither variable is set or it cannot be made.
const char* getUserDataDir();

// Creates "<user data>/.logs", keeps the ten newest log files and points the logger at a new
// "log_<UTC time>.log" there.
void prepareLogFile();

// prepareLogFile with an explicit log directory; returns the path given to the logger.
std::string prepareLogFileIn(std::string_view logDirectory);
