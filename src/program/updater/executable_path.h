#pragma once
// The running executable and starting it anew.

#include <string>

// Fills `path` with the running executable's resolved path and `directory` with the part before
// its last "/". Raises "Failed to access executable directory" when the path cannot be read.
void getExecutablePath(std::string& directory, std::string& path);

// Replaces the process with the program at `path`, given no arguments besides its name. The file
// is made executable by its owner first (other permission bits are kept). Returns only when the
// program could not be started, with the reason.
std::string relaunchProgram(const std::string& path);
