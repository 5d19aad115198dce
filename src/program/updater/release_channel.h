#pragma once
// The release channel the installation follows: the file "branch.txt" in the per-user data
// directory, holding the bare channel name.

#include <string>
#include <string_view>

namespace updater {

// The file's content with white space trimmed at both ends; "release" when the file is missing,
// unreadable or empty. A file of white space only gives the empty name (a channel of its own).
std::string readBranch(std::string_view dataDir);

// Replaces the file's content with the bytes, without a line break. A file that cannot be
// written is left as it was (logged).
void writeBranch(std::string_view dataDir, std::string_view branch);

}  // namespace updater
