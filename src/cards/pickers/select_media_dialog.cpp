#include "cards/pickers/select_media_dialog.h"

#include "cards/media_list/card_media_list.h"
#include "gui/layout/xml_layout.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* SelectMediaDirModeLayout = "layouts/card/select_media_dialog_dir_mode.xml";

}  // namespace

SelectMediaDialog::SelectMediaDialog(SelectDialogParams params)
    : parent_(std::move(params.parent)),
      workspace_(params.workspace),
      listParams_(std::move(params.listParams)),
      onClose_(std::make_shared<Func<void()>>(std::move(params.onClose))),
      autoSize_(params.autoSize) {
    // The screen beneath keeps its own top panel buttons; the dialog's list adds none.
    listParams_.topPanelButtons = false;
}

SelectMediaDialog::~SelectMediaDialog() {
    card_.reset();
    window_.close();
    onClose_.reset();
    watchers_.cancelAll();
}

gui::Window* SelectMediaDialog::window() const { return static_cast<gui::Window*>(window_.lock().get()); }

void SelectMediaDialog::createWindow(const CardMediaListParams& options) {
    gui::WindowParams params;
    if (!autoSize_) {
        params.size = Vec2f{500.0f, 400.0f};
        params.placeAtMouse = true;
    }
    if (options.showMedia) params.title = "ACTIONS.SELECT_MEDIA";
    else if (options.showDirectories) params.title = "FILE_SELECTOR.OPEN_DIRECTORY";
    // makeChild needs the parent's shared owner: a parent that has none throws std::bad_weak_ptr.
    Shared<gui::Widget> owner = parent_->shared_from_this();
    Shared<gui::Window> created = gui::makeChild<gui::Window>(*owner, std::move(params));
    window_ = created;
    created->setOnClose([holder = onClose_, alive = watchers_.makeWatcher()](bool explicitClose) {
        if (!explicitClose || !alive->isValid()) return;
        if (*holder) (*holder)();
    });
}

void SelectMediaDialog::open(Func<void(MediaID)> onSelect) {
    createWindow(listParams_);
    card_.reset();
    // A dialog is opened once: the card takes the options over.
    card_ = std::make_unique<CardMediaList>(*window()->getContent(), workspace_, std::move(listParams_));
    // The owner may delete the dialog, and with it the card and this callable, inside onSelect:
    // what is needed afterwards is held in locals.
    card_->setOnMediaSelect(watchers_, [this, onSelect = std::make_shared<Func<void(MediaID)>>(std::move(onSelect))](
                                           MediaID id) {
        Shared<Watcher> alive = watchers_.makeWatcher();
        SelectMediaDialog* self = this;
        Shared<Func<void(MediaID)>> select = onSelect;
        if (*select) (*select)(id);
        if (alive->isValid()) self->closeLater();
    });
}

void SelectMediaDialog::openDirectoryMode(Func<void(Shared<media::Directory>)> onConfirm) {
    CardMediaListParams options;
    options.compact = true;
    options.showDirectories = true;
    options.showList = true;
    options.rememberFoldedGroups = true;
    options.showMedia = false;
    options.showTree = false;
    options.showTopPane = false;
    options.showTrash = false;
    options.allowPreview = false;
    options.topPanelButtons = false;
    createWindow(options);
    gui::XmlLayout layout = gui::loadLayout(*window()->getContent(), SelectMediaDirModeLayout);
    Shared<gui::Widget> listParent = layout.getElementById("media_list_parent");
    if (!listParent) gui::XmlLayout::throwCannotFetchElement("media_list_parent");
    Shared<gui::Button> newDirectory = layout.get<gui::Button>("but_new_dir");
    Shared<gui::Button> confirm = layout.get<gui::Button>("but_confirm");
    Shared<gui::Button> cancel = layout.get<gui::Button>("but_cancel");
    card_.reset();
    card_ = std::make_unique<CardMediaList>(*listParent, workspace_, std::move(options));

    newDirectory->setOnClick(watchers_, [this] {
        if (Shared<media::Directory> shown = card_->currentDirectory().lock()) card_->newDirectory(shown, true);
    });
    confirm->setOnClick(watchers_, [this, onConfirm = std::make_shared<Func<void(Shared<media::Directory>)>>(
                                              std::move(onConfirm))] {
        Shared<Watcher> alive = watchers_.makeWatcher();
        SelectMediaDialog* self = this;
        Shared<Func<void(Shared<media::Directory>)>> confirmed = onConfirm;
        if (Shared<media::Directory> shown = card_->currentDirectory().lock(); shown && *confirmed) (*confirmed)(shown);
        if (alive->isValid()) self->closeLater();
    });
    cancel->setOnClick(watchers_, [this] { closeLater(); });
    newDirectory_ = newDirectory.get();
    confirm_ = confirm.get();
    cancel_ = cancel.get();
}

void SelectMediaDialog::closeLater() {
    gui::PhysicalWindow* physical = parent_->getPhysicalWindow();
    if (!physical) return;
    physical->eventQueue()->post(watchers_.makeWatcher(), [holder = onClose_] {
        if (*holder) (*holder)();
    });
}

gui::LayoutContract selectMediaDialogDirModeLayoutContract() {
    return {SelectMediaDirModeLayout,
            {
                {"media_list_parent", gui::WidgetType::Empty},
                {"but_new_dir", gui::WidgetType::Button},
                {"but_confirm", gui::WidgetType::Button},
                {"but_cancel", gui::WidgetType::Button},
            }};
}
