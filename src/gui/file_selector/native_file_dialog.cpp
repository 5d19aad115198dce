#include "gui/file_selector/native_file_dialog.h"

#include <fmt/core.h>

#include "gui/root.h"
#include "gui/widget.h"
#include "util/dialogs/dialog_session.h"
#include "util/fs/path.h"

namespace gui {

namespace {

// The root directory stays "/" instead of becoming the empty text.
std::string normalizeAnswer(std::string_view path) {
    std::string normal = fs::normalizePath(path);
    if (normal.empty() && path.starts_with('/')) return std::string(1, '/');
    return normal;
}

}  // namespace

NativeFileDialog::NativeFileDialog(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                                   FileSelectorResult onResult)
    : title_(std::move(params.title)),
      mode_(params.mode),
      multiSelect_(params.multiSelect),
      startDirectory_(std::move(params.startDirectory)),
      filters_(std::move(params.filters)),
      onResult_(std::move(onResult)) {
    DialogHost host;
    host.events = services.events;
    if (!host.events) {
        Root* root = parent.root.get();
        if (!root) throw std::bad_weak_ptr();
        host.events = root->frameQueue();
    }
    host.window = std::move(services.fullscreen);
    Optional<DialogTool> tool = services.dialogTool ? std::move(services.dialogTool) : findDialogTool();

    if (mode_ == FileSelectorMode::selectFile) {
        const std::string title = title_.empty() ? std::string("Select file") : title_;
        Optional<std::vector<std::string>> command;
        if (tool) command = openFileCommand(*tool, title, startDirectory_, describedFilters(filters_), multiSelect_);
        session_ = std::make_unique<DialogSession>(std::move(host), "open file");
        session_->open(std::move(command), [this](std::string output) { deliver(filePaths(output)); });
    } else if (mode_ == FileSelectorMode::selectDirectory) {
        const std::string title = title_.empty() ? std::string("Select directory") : title_;
        Optional<std::vector<std::string>> command;
        if (tool) {
            const std::string start = startDirectory_.empty() || startDirectory_.ends_with('/')
                                          ? startDirectory_
                                          : fmt::format("{}/", startDirectory_);
            command = selectFolderCommand(*tool, title, start);
        }
        session_ = std::make_unique<DialogSession>(std::move(host), "select folder");
        session_->open(std::move(command), [this](std::string answer) { deliver(folderPaths(answer)); });
    }
}

NativeFileDialog::~NativeFileDialog() = default;

void NativeFileDialog::deliver(std::vector<std::string> paths) {
    if (onResult_) onResult_(std::move(paths));
}

std::vector<std::string> NativeFileDialog::describedFilters(const std::vector<std::string>& filters) {
    std::vector<std::string> described;
    for (std::size_t i = 0; i + 1 < filters.size(); i += 2) {
        described.push_back(fmt::format("{} ({})", filters[i], filters[i + 1]));
        described.push_back(filters[i + 1]);
    }
    return described;
}

std::vector<std::string> NativeFileDialog::filePaths(std::string_view output) {
    std::vector<std::string> paths;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (!line.empty()) paths.push_back(normalizeAnswer(line));
    }
    return paths;
}

std::vector<std::string> NativeFileDialog::folderPaths(std::string_view answer) {
    // The session has already dropped trailing line feeds and "/".
    if (answer.empty()) return {};
    return {normalizeAnswer(answer)};
}

}  // namespace gui
