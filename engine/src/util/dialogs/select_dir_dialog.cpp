#include "util/dialogs/select_dir_dialog.h"

#include "util/dialogs/dialog_session.h"
#include "util/dialogs/dialog_tool.h"
#include "util/fs/path.h"
#include "util/localisation.h"
#include "util/log.h"

namespace {

constexpr std::string_view kTitleKey = "SELECT_DESTINATION_DIRECTORY";

}  // namespace

struct SelectDirDialog::Impl {
    Impl(DialogHost host, Func<void(std::string)> callback)
        : callback(std::move(callback)), session(std::move(host), "select dir") {}

    Func<void(std::string)> callback;
    // Destroyed first: the tool and its worker stop and a queued answer is dropped.
    DialogSession session;
};

SelectDirDialog::SelectDirDialog(DialogHost host, std::string_view suggestedPath, Func<void(std::string path)> callback)
    : impl_(std::make_unique<Impl>(std::move(host), std::move(callback))) {
    const std::string_view suggested = fs::fileName(suggestedPath, true);
    log::write(log::Debug, "Opening select dir dialog. Default path: {}", suggested);
    const Localisation* localisation = impl_->session.host().localisation;
    const std::string title = localisation ? localisation->translate(kTitleKey) : std::string(kTitleKey);
    Optional<std::vector<std::string>> command;
    if (Optional<DialogTool> tool = findDialogTool()) command = selectFolderCommand(*tool, title, suggested);
    impl_->session.open(std::move(command), [impl = impl_.get()](std::string path) {
        if (impl->callback) impl->callback(std::move(path));
    });
}

SelectDirDialog::~SelectDirDialog() = default;
