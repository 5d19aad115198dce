#pragma once
// The rules of the welcome screen's workspace directories: which names a new workspace may take
// and where it lands, and how forgetting a workspace hides its directory. Plain file-system work,
// without widgets, so that the rules can be checked on their own.

#include <array>
#include <string>
#include <string_view>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"

namespace category {

// Characters a workspace name must not hold, in the order they are looked for.
inline constexpr std::array<char32_t, 12> ForbiddenWorkspaceNameCharacters = {U'/', U'\\', U'"', U'\'', U'<', U'>',
                                                                              U':', U'|',  U'?', U'*',  U'[', U']'};

// The first forbidden character in text order; none for a clean name. Characters outside ASCII
// never match.
Optional<char32_t> firstForbiddenCharacter(std::string_view name);

// The directory a new workspace of this name gets: "<dataDir>/<name>", normalised. Fails with
// the message the screen shows: a forbidden character, something already at the path, or a
// path that does not stay directly inside the data directory.
Expected<std::string, ErrorData> newWorkspacePath(std::string_view dataDir, std::string_view name);

// True when `path` lies inside `directory` (at any depth, never the directory itself), after
// resolving ".", ".." and links of the parts that exist.
bool isInsideDirectory(std::string_view path, std::string_view directory);

enum class ForgetOutcome : u32 {
    // Renamed to "<path>_hidden_XXXXXXXX".
    renamed = 0,
    // Outside the data directory: the directory keeps its name, the entry only leaves the list.
    keptName = 1,
    // Nothing at the path any more.
    gone = 2,
    // The rename failed; the entry stays listed.
    renameFailed = 3,
};

struct ForgetResult {
    ForgetOutcome outcome = ForgetOutcome::keptName;
    // The directory's new path when renamed.
    std::string hiddenPath;
    // The system's message when the rename failed.
    std::string error;
};

// Hides a forgotten workspace's directory. Only directories the program made itself, inside the
// per-user data directory, are renamed: a directory the user chose elsewhere is theirs and keeps
// its name. `hexSuffix` is the 8 random upper-case hexadecimal digits of the new name.
ForgetResult hideForgottenWorkspace(std::string_view path, std::string_view dataDir, std::string_view hexSuffix);

// 8 upper-case hexadecimal digits from 4 random bytes.
std::string randomHiddenSuffix();

}  // namespace category
