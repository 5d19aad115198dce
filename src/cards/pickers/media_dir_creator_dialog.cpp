#include "cards/pickers/media_dir_creator_dialog.h"

#include "cards/pickers/select_media_dialog.h"
#include "gui/layout/xml_layout.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* MediaDirCreatorLayout = "layouts/card/media_dir_creator_dialog.xml";

}  // namespace

MediaDirCreatorDialog::MediaDirCreatorDialog(gui::Widget& parent, Workspace& workspace, Func<void()> onClose,
                                             Func<void(Shared<media::Directory>)> onConfirm)
    : parent_(parent), workspace_(workspace), onClose_(std::move(onClose)) {
    gui::WindowParams params;
    params.modal = true;
    params.resizable = false;
    params.titleBar = true;
    params.size = Vec2f{450.0f, 90.0f};
    params.title = "MEDIA_LIST.TARGET_DIRECTORY";
    Shared<gui::Widget> owner = parent_.shared_from_this();
    Shared<gui::Window> created = gui::makeChild<gui::Window>(*owner, std::move(params));
    window_ = created;
    gui::XmlLayout layout = gui::loadLayout(*created->getContent(), MediaDirCreatorLayout);
    change_ = layout.get<gui::Button>("but_change").get();
    confirm_ = layout.get<gui::Button>("but_confirm").get();
    cancel_ = layout.get<gui::Button>("but_cancel").get();
    targetText_ = layout.get<gui::Text>("text_target_directory");
    created->setOnClose([this, alive = watchers_.makeWatcher()](bool explicitClose) {
        if (explicitClose && alive->isValid() && onClose_) onClose_();
    });
    setTargetDirectory(workspace_.currentDirectory());

    change_->setOnClick(watchers_, [this] { changeDirectory(); });
    confirm_->setOnClick(watchers_, [this, onConfirm = std::move(onConfirm)]() mutable {
        if (!target_) return;
        Shared<Watcher> alive = watchers_.makeWatcher();
        if (onConfirm) onConfirm(target_);
        // The owner may have deleted the dialog in onConfirm: nothing of it is touched then.
        if (alive->isValid() && onClose_) onClose_();
    });
    cancel_->setOnClick(watchers_, [this] {
        if (onClose_) onClose_();
    });
}

MediaDirCreatorDialog::~MediaDirCreatorDialog() {
    window_.close();
    target_.reset();
    chooser_.reset();
    onClose_ = nullptr;
    watchers_.cancelAll();
}

gui::Window* MediaDirCreatorDialog::window() const { return static_cast<gui::Window*>(window_.lock().get()); }

void MediaDirCreatorDialog::setTargetDirectory(Shared<media::Directory> directory) {
    target_ = std::move(directory);
    if (!target_) return;
    if (Shared<gui::Text> text = targetText_.lock()) text->setText(target_->name().empty() ? "/" : target_->name());
}

void MediaDirCreatorDialog::changeDirectory() {
    chooser_.reset();
    Shared<gui::Widget> owner = parent_.shared_from_this();
    chooser_ = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = owner,
        .workspace = workspace_,
        .listParams = {},
        .onClose = [this, alive = watchers_.makeWatcher()] {
            if (alive->isValid()) chooser_.reset();
        },
        .autoSize = false,
    });
    chooser_->openDirectoryMode([this](Shared<media::Directory> directory) { setTargetDirectory(std::move(directory)); });
}

gui::LayoutContract mediaDirCreatorDialogLayoutContract() {
    return {MediaDirCreatorLayout,
            {
                {"but_change", gui::WidgetType::Button},
                {"but_confirm", gui::WidgetType::Button},
                {"but_cancel", gui::WidgetType::Button},
                {"text_target_directory", gui::WidgetType::Text},
            }};
}
