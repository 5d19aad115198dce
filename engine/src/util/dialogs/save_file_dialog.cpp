#include "util/dialogs/save_file_dialog.h"

#include <fmt/core.h>

#include "util/dialogs/dialog_session.h"
#include "util/dialogs/dialog_tool.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/log.h"

struct SaveFileDialog::Impl {
    Impl(DialogHost host, std::string title, std::vector<std::string> filters, std::string defaultExtension,
         Func<void(std::string)> callback)
        : title(std::move(title)), filters(std::move(filters)), defaultExtension(std::move(defaultExtension)),
          callback(std::move(callback)), session(std::move(host), "save file") {}

    void open(std::string_view suggested) {
        log::write(log::Debug, "Opening save file dialog. Title: {}, Default path: {}", title, suggested);
        Optional<std::vector<std::string>> command;
        if (Optional<DialogTool> tool = findDialogTool()) command = saveFileCommand(*tool, title, suggested, filters);
        session.open(std::move(command), [this](std::string path) { answer(std::move(path)); });
    }

    void answer(std::string path) {
        if (!defaultExtension.empty() && !path.empty()) {
            std::string withExtension = fs::ensureExtension(path, defaultExtension);
            // The tool confirmed overwriting the name the user typed, not this one: ask again
            // with the completed name rather than replace another file unasked.
            if (withExtension != path && fs::exists(withExtension)) {
                log::write(log::Info, "{} exists; asking again before saving over it", withExtension);
                open(withExtension);
                return;
            }
            path = std::move(withExtension);
        }
        if (callback) callback(std::move(path));
    }

    std::string title;
    std::vector<std::string> filters;
    std::string defaultExtension;
    Func<void(std::string)> callback;
    // Declared last, destroyed first: the tool and its worker stop, and a queued answer is
    // dropped, before anything it would use goes.
    DialogSession session;
};

SaveFileDialog::SaveFileDialog(Params& params) {
    if (params.filters.empty()) params.filters = {"All files", "*"};
    for (std::size_t i = 0; i + 1 < params.filters.size(); i += 2) {
        params.filters[i] += fmt::format(" ({})", params.filters[i + 1]);
    }
    impl_ = std::make_unique<Impl>(std::move(params.host), params.title, params.filters,
                                   std::move(params.defaultExtension), std::move(params.callback));
    impl_->open(fs::fileName(params.defaultPath, true));
}

SaveFileDialog::~SaveFileDialog() = default;
