#include "util/dialogs/dialog_tool.h"

#include <unistd.h>

#include <cstdlib>

#include <fmt/core.h>

namespace {

Optional<std::string> findOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string_view directories(path);
    while (!directories.empty()) {
        const std::size_t colon = directories.find(':');
        std::string_view directory = directories.substr(0, colon);
        directories = colon == std::string_view::npos ? std::string_view() : directories.substr(colon + 1);
        if (directory.empty()) continue;
        std::string candidate = fmt::format("{}/{}", directory, name);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// kdialog takes one filter text: one "Name (patterns)" per line.
std::string kdialogFilterText(const std::vector<std::string>& filters) {
    std::string filterText;
    for (std::size_t i = 0; i + 1 < filters.size(); i += 2) {
        if (!filterText.empty()) filterText += '\n';
        filterText += filters[i];
    }
    return filterText;
}

}  // namespace

Optional<DialogTool> findDialogTool() {
    if (Optional<std::string> zenity = findOnPath("zenity")) return DialogTool{DialogToolKind::Zenity, *zenity};
    if (Optional<std::string> kdialog = findOnPath("kdialog")) return DialogTool{DialogToolKind::KDialog, *kdialog};
    return {};
}

std::vector<std::string> saveFileCommand(const DialogTool& tool, std::string_view title, std::string_view suggested,
                                         const std::vector<std::string>& filters) {
    std::vector<std::string> argv{tool.path};
    if (tool.kind == DialogToolKind::Zenity) {
        argv.insert(argv.end(), {"--file-selection", "--save", "--confirm-overwrite", fmt::format("--title={}", title),
                                 fmt::format("--filename={}", suggested)});
        for (std::size_t i = 0; i + 1 < filters.size(); i += 2)
            argv.push_back(fmt::format("--file-filter={} | {}", filters[i], filters[i + 1]));
        return argv;
    }
    argv.insert(argv.end(), {"--getsavefilename", suggested.empty() ? std::string(".") : std::string(suggested),
                             kdialogFilterText(filters), "--title", std::string(title)});
    return argv;
}

std::vector<std::string> openFileCommand(const DialogTool& tool, std::string_view title, std::string_view directory,
                                         const std::vector<std::string>& filters, bool multiple) {
    // Both tools open inside a directory given with a trailing "/".
    const std::string start = directory.empty() || directory.ends_with('/') ? std::string(directory)
                                                                             : fmt::format("{}/", directory);
    std::vector<std::string> argv{tool.path};
    if (tool.kind == DialogToolKind::Zenity) {
        argv.insert(argv.end(), {"--file-selection", fmt::format("--title={}", title), fmt::format("--filename={}", start)});
        if (multiple) argv.insert(argv.end(), {"--multiple", "--separator=\n"});
        for (std::size_t i = 0; i + 1 < filters.size(); i += 2)
            argv.push_back(fmt::format("--file-filter={} | {}", filters[i], filters[i + 1]));
        return argv;
    }
    argv.insert(argv.end(), {"--getopenfilename", start.empty() ? std::string(".") : start, kdialogFilterText(filters)});
    if (multiple) argv.insert(argv.end(), {"--multiple", "--separate-output"});
    argv.insert(argv.end(), {"--title", std::string(title)});
    return argv;
}

std::vector<std::string> selectFolderCommand(const DialogTool& tool, std::string_view title, std::string_view suggested) {
    if (tool.kind == DialogToolKind::Zenity) {
        return {tool.path, "--file-selection", "--directory", fmt::format("--title={}", title),
                fmt::format("--filename={}", suggested)};
    }
    return {tool.path, "--getexistingdirectory", suggested.empty() ? std::string(".") : std::string(suggested),
            "--title", std::string(title)};
}

std::string dialogOutputPath(std::string_view output) {
    while (!output.empty() && (output.back() == '\n' || (output.back() == '/' && output.size() > 1))) {
        output.remove_suffix(1);
    }
    std::string path;
    path.reserve(output.size());
    for (char c : output) {
        if (c == '/' && !path.empty() && path.back() == '/') continue;
        path.push_back(c);
    }
    return path;
}
