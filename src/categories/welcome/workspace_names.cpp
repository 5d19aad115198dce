#include "categories/welcome/workspace_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/str/utf.h"

namespace category {

namespace {

std::string resolvedForComparison(std::string_view path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::path(std::string(path)), error);
    if (error) resolved = std::filesystem::path(std::string(path)).lexically_normal();
    return fs::normalizePath(resolved.string());
}

std::string utf8Of(char32_t c) {
    std::u32string one(1, c);
    return str::utf32ToUtf8(one);
}

}  // namespace

Optional<char32_t> firstForbiddenCharacter(std::string_view name) {
    for (char32_t c : str::utf8ToUtf32(name)) {
        if (std::find(ForbiddenWorkspaceNameCharacters.begin(), ForbiddenWorkspaceNameCharacters.end(), c) !=
            ForbiddenWorkspaceNameCharacters.end())
            return c;
    }
    return {};
}

Expected<std::string, ErrorData> newWorkspacePath(std::string_view dataDir, std::string_view name) {
    if (Optional<char32_t> forbidden = firstForbiddenCharacter(name))
        return makeError(fmt::format("Workspace name contains forbidden character: \"{}\"", utf8Of(*forbidden)));
    const std::string path = fs::normalizePath(fmt::format("{}/{}", dataDir, name));
    // "." and ".." name the data directory and its parent, which exist: both end here.
    if (fs::exists(path)) return makeError("This workspace name already exists.");
    const std::string parent = resolvedForComparison(fs::parentDirectory(path));
    if (parent != resolvedForComparison(dataDir) || fs::fileName(path, true).empty())
        return makeError("The workspace must be created in the workspaces directory.");
    return path;
}

bool isInsideDirectory(std::string_view path, std::string_view directory) {
    const std::string inner = resolvedForComparison(path);
    const std::string outer = resolvedForComparison(directory);
    if (outer.empty() || inner.size() <= outer.size() + 1) return false;
    if (outer == "/") return inner.starts_with("/");
    return inner.starts_with(outer) && inner[outer.size()] == '/';
}

ForgetResult hideForgottenWorkspace(std::string_view path, std::string_view dataDir, std::string_view hexSuffix) {
    ForgetResult result;
    if (!fs::exists(path)) {
        result.outcome = ForgetOutcome::gone;
        return result;
    }
    if (!isInsideDirectory(path, dataDir)) {
        result.outcome = ForgetOutcome::keptName;
        return result;
    }
    // The listed text, as the user saw it, gets the suffix; a trailing slash would put the new
    // name inside the directory.
    const std::string from = fs::normalizePath(path);
    const std::string to = fmt::format("{}_hidden_{}", from, hexSuffix);
    // A rename onto an existing empty directory would succeed and lose that directory.
    if (fs::exists(to)) {
        result.outcome = ForgetOutcome::renameFailed;
        result.error = "the new name is taken";
        return result;
    }
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        result.outcome = ForgetOutcome::renameFailed;
        result.error = error.message();
        return result;
    }
    result.outcome = ForgetOutcome::renamed;
    result.hiddenPath = to;
    return result;
}

std::string randomHiddenSuffix() {
    std::random_device device;
    std::uniform_int_distribution<u32> byte(0, 255);
    std::string text;
    for (int i = 0; i < 4; ++i) text += fmt::format("{:02X}", byte(device));
    return text;
}

}  // namespace category
