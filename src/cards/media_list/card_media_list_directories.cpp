// The media list card's directory operations: the directory menu of directory cells and tree
// nodes, the background menu of the list, the name popup that creates and renames directories,
// the colour popup, removing an empty directory, and showing where a found media lives.

#include "cards/media_list/card_media_list_private.h"
#include "gui/color/color_selector.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/message_box.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/scroll_box.h"
#include "util/co/task_runner.h"
#include "util/localisation.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"
#include "workspace/workspace.h"

namespace {

enum DirectoryMenuId : u32 { NewSubdirectory = 2, RenameDirectory = 3, RemoveDirectory = 4, SetColor = 5 };
constexpr u32 BackgroundCreateDirectory = 1;

}  // namespace

std::string CardMediaListPimpl::translate(std::string_view key) const { return gui::translatedText(parent, key); }

std::string CardMediaListPimpl::translatePlural(std::string_view key, u32 count) const {
    if (gui::Root* root = parent.root.get(); root && root->localisation())
        return root->localisation()->translatePlural(key, count);
    return std::string(key);
}

void CardMediaListPimpl::spawnAction(co::Task<void> task) {
    co::TaskRunner::spawn(workspace.taskRunner(), widgetWatchers, std::move(task));
}

void CardMediaListPimpl::showDirectoryMenu(const Shared<media::Directory>& directory) {
    if (!directory) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(organise.contextMenu, parent, std::nullopt);
    if (!directory->isTrash()) {
        menu->addIconButton(NewSubdirectory, "MEDIA_LIST.NEW_SUBDIRECTORY", "icons/directory_open.webp", "");
        menu->addIconButton(SetColor, "SET_COLOR", "icons/colors.webp", "");
    }
    menu->addIconButton(RenameDirectory, "MEDIA_LIST.RENAME_DIRECTORY", "icons/abc.webp", "");
    if (directory->parent().lock())
        menu->addIconButton(RemoveDirectory, "MEDIA_LIST.REMOVE_DIRECTORY", "icons/x.webp", "red");
    menu->setOnSubmit(widgetWatchers, [this, directory](u32 id) { onDirectoryMenuEntry(directory, id); });
}

void CardMediaListPimpl::onDirectoryMenuEntry(const Shared<media::Directory>& directory, u32 id) {
    switch (id) {
        case NewSubdirectory: openNewDirectoryPopup(directory, true); return;
        case RenameDirectory: openDirectoryRenamePopup(directory); return;
        case RemoveDirectory: removeDirectoryFromMenu(directory); return;
        case SetColor: openDirectoryColorSelector(directory); return;
        default: return;
    }
}

namespace {

// The one name popup of the card: a popup still open is replaced, and closing empties the slot.
dialogs::PopupEditBox& openNamePopup(uniqptr<dialogs::PopupEditBox>& slot, WatcherMaster& owner, gui::Widget& parent,
                                     dialogs::PopupEditBox::Params params) {
    slot.reset();
    slot = std::make_unique<dialogs::PopupEditBox>(parent, std::move(params));
    slot->onDone = [&slot, watcher = owner.makeWatcher()] {
        if (watcher->isValid()) slot.reset();
    };
    return *slot;
}

}  // namespace

void CardMediaListPimpl::openNewDirectoryPopup(const Shared<media::Directory>& parentDirectory,
                                               bool enterNewDirectory) {
    if (!parentDirectory || parentDirectory->isTrash()) return;
    dialogs::PopupEditBox::Params params;
    params.maxLength = media_list::NewDirectoryNameLimit;
    params.title = "MEDIA_LIST.ENTER_DIRECTORY_NAME";
    params.text = translate("MEDIA_LIST.NEW_DIRECTORY");
    dialogs::PopupEditBox& popup = openNamePopup(organise.namePopup, widgetWatchers, parent, std::move(params));
    Weak<media::Directory> weak = parentDirectory;
    popup.setOnSubmit(widgetWatchers, [this, weak, enterNewDirectory](std::string_view text) {
        createDirectory(weak, enterNewDirectory, text);
    });
}

void CardMediaListPimpl::createDirectory(const Weak<media::Directory>& parentDirectory, bool enterNewDirectory,
                                         std::string_view text) {
    Shared<media::Directory> parentNow = parentDirectory.lock();
    if (text.empty() || !parentNow) return;
    Shared<media::Directory> created = media_list::createDirectory(workspace, parentNow, text);
    if (!created) return;
    if (enterNewDirectory) {
        setCurrentDirectory(created);
    } else {
        owner.onListReady.subscribe(widgetWatchers, [this, id = created->id()] {
            for (const auto& cell : cells) {
                if (cell->kind == CellKind::directory && cell->directoryId && *cell->directoryId == id)
                    cell->selected = true;
            }
            refreshSelection();
        });
    }
    rebuildDirectoryTree();
    rebuildList(true);
    if (!enterNewDirectory) {
        if (auto list = listParent.lock()) list->scrollTo(false, 0.0f, true);
    }
}

void CardMediaListPimpl::openDirectoryRenamePopup(const Shared<media::Directory>& directory) {
    if (!directory) return;
    dialogs::PopupEditBox::Params params;
    params.maxLength = media_list::DirectoryRenameLimit;
    params.title = "MEDIA_LIST.ENTER_DIRECTORY_NAME";
    params.text = directory->name();
    dialogs::PopupEditBox& popup = openNamePopup(organise.namePopup, widgetWatchers, parent, std::move(params));
    Weak<media::Directory> weak = directory;
    popup.setOnSubmit(widgetWatchers, [this, weak](std::string_view text) { applyDirectoryRename(weak, text); });
}

void CardMediaListPimpl::applyDirectoryRename(const Weak<media::Directory>& directory, std::string_view text) {
    Shared<media::Directory> target = directory.lock();
    if (!target || text.empty()) return;
    media_list::renameDirectory(workspace, target, text);
    rebuildDirectoryTree();
    rebuildList(true);
}

void CardMediaListPimpl::openDirectoryColorSelector(const Shared<media::Directory>& directory) {
    if (!directory) return;
    gui::Widget* top = parent.getTopWidget();
    if (!top) return;
    gui::ColorSelectorOptions options;
    options.popupOnly = true;
    auto selector = gui::makeChild<gui::ColorSelector>(*top, options);
    const media::Directory::Color color = directory->color();
    selector->setColor(Vec3f{color[0], color[1], color[2]}, false);
    organise.colorSelector = selector;
    Weak<media::Directory> weak = directory;
    // Bound to the list's requests: a rebuild meanwhile drops the choice.
    selector->setOnPopupClose(model.requestWatchers(), [this, weak](Vec3f chosen) { setDirectoryColor(weak, chosen); });
    selector->openPopup();
}

void CardMediaListPimpl::setDirectoryColor(const Weak<media::Directory>& directory, Vec3f color) {
    Shared<media::Directory> target = directory.lock();
    if (!target) return;
    media_list::setDirectoryColor(workspace, target, color.x, color.y, color.z);
    // The selector is on its popup's close: the rebuild, which cancels the requests it is bound
    // to, runs at the next frame.
    model.jobs().deferredQueue().post(widgetWatchers, [this] {
        rebuildDirectoryTree();
        rebuildList(true);
    });
}

void CardMediaListPimpl::removeDirectoryFromMenu(const Shared<media::Directory>& directory) {
    if (!removeDirectory(directory))
        gui::createMessageBox(parent, widgetWatchers, gui::NotificationTitle::ERROR,
                              translate("MEDIA_LIST.CANNOT_REMOVE_DIRECTORY_NOT_EMPTY"));
    rebuildDirectoryTree();
    rebuildList(true);
}

bool CardMediaListPimpl::removeDirectory(const Shared<media::Directory>& directory) {
    if (!directory) return false;
    Shared<media::Directory> parentDirectory = directory->parent().lock();
    const bool wasCurrent = model.currentDirectory() == directory;
    if (!media_list::removeDirectory(workspace, directory)) return false;
    if (wasCurrent && parentDirectory) setCurrentDirectory(parentDirectory);
    return true;
}

void CardMediaListPimpl::showBackgroundMenu() {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(organise.contextMenu, parent, std::nullopt);
    menu->addIconButton(BackgroundCreateDirectory, "FILE_SELECTOR.CREATE_DIRECTORY", "icons/directory_new.webp", "");
    menu->setOnSubmit(widgetWatchers, [this](u32 id) {
        if (id != BackgroundCreateDirectory) return;
        // A directory removed elsewhere leaves the root: the new directory goes there.
        if (Shared<media::Directory> current = owner.currentDirectory().lock()) openNewDirectoryPopup(current, false);
    });
}

co::Task<void> CardMediaListPimpl::actionGoToDir(MediaID id) {
    model.recursive.set(false);
    if (auto box = searchBox.lock()) box->setText("", true);
    model.filter().searchText.clear();
    collapseSearchIfIdle();
    AsyncResult<Shared<media::Media>> loaded = co_await workspace::mediaLoad(workspace, id);
    if (!loaded) {
        gui::notifyOnError(parent, fmt::format("{}: {}", translate("ERROR"), loaded.errorText()));
        co_return;
    }
    if (Shared<media::Directory> directory = loaded.get()->directory().lock()) setCurrentDirectory(directory);
    rebuildList(true);
}
