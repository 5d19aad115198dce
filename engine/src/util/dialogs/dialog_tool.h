#pragma once
// The desktop's dialog tools and their command lines: zenity first, kdialog second.

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"

enum class DialogToolKind { Zenity, KDialog };

struct DialogTool {
    DialogToolKind kind;
    // The executable found on PATH.
    std::string path;
};

// The first tool found in the directories of PATH; none when the desktop has neither.
Optional<DialogTool> findDialogTool();

// A save dialog. `filters` holds pairs of a display name and its pattern ("*.png", or several
// separated by spaces). The tool asks before overwriting an existing file.
std::vector<std::string> saveFileCommand(const DialogTool& tool, std::string_view title, std::string_view suggested,
                                         const std::vector<std::string>& filters);
// An open dialog for one file, or several with `multiple` (one path per output line). `filters`
// as for the save dialog; `directory` is where it opens.
std::vector<std::string> openFileCommand(const DialogTool& tool, std::string_view title, std::string_view directory,
                                         const std::vector<std::string>& filters, bool multiple);
// A directory dialog.
std::vector<std::string> selectFolderCommand(const DialogTool& tool, std::string_view title, std::string_view suggested);

// The chosen path from a tool's output: trailing line feeds and "/" dropped (the root directory
// stays "/"), doubled "/" collapsed. Everything else, backslashes included, is kept: on this
// system they are ordinary file name characters. Empty output (a cancel) gives an empty path.
std::string dialogOutputPath(std::string_view output);
