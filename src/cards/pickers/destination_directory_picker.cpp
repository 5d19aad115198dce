#include "cards/pickers/destination_directory_picker.h"

#include "cards/pickers/media_dir_creator_dialog.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

namespace gui {

namespace {

using SharedRequest = Shared<DestinationDirectoryRequest>;

std::string_view destinationTitleKey(i32 mode) {
    if (mode == 0) return "SELECT_DESTINATION_DIRECTORY";
    if (mode == 1) return "DYNAMIC_DRAWING.WHERE_TO_PLACE_MONTAGE";
    return {};
}

// Replaced objects and objects that finish go on a later turn of the root's queue: the popup and
// the dialog are released from within their own callbacks.
template <class T>
void releaseLater(Widget& anchor, uniqptr<T>& slot) {
    if (!slot) return;
    auto held = std::make_shared<uniqptr<T>>(std::move(slot));
    if (Root* root = anchor.root.get()) root->frameQueue()->post([held] { held->reset(); });
    else held->reset();
}

void startNewDirectory(const SharedRequest& request) {
    DestinationDirectoryRequest& r = *request;
    dialogs::PopupEditBox::Params params;
    params.maxLength = 80;
    params.title = std::string(r.nameTitleKey);
    params.text = r.defaultName;
    releaseLater(*r.parent, *r.namePopupSlot);
    *r.namePopupSlot = std::make_unique<dialogs::PopupEditBox>(*r.parent, std::move(params));
    dialogs::PopupEditBox& popup = **r.namePopupSlot;
    popup.onDone = [request, alive = r.watchers->makeWatcher()] {
        if (alive->isValid()) releaseLater(*request->parent, *request->namePopupSlot);
    };
    popup.setOnSubmit([request, alive = r.watchers->makeWatcher()](std::string_view name) {
        if (!alive->isValid()) return;
        Workspace& workspace = *request->workspace;
        Shared<media::Directory> current = workspace.currentDirectory();
        if (!current) return;
        Shared<media::Directory> created = current->addChild();
        created->setName(name);
        workspace.markDirectoryTreeDirty();
        workspace::saveDirectoryTree(workspace);
        if (request->onChosen) request->onChosen(created);
    });
}

void startExistingDirectory(const SharedRequest& request) {
    DestinationDirectoryRequest& r = *request;
    releaseLater(*r.parent, *r.dialogSlot);
    Widget* top = r.parent->getTopWidget();
    *r.dialogSlot = std::make_unique<MediaDirCreatorDialog>(
        top ? *top : *r.parent, *r.workspace,
        [request] { releaseLater(*request->parent, *request->dialogSlot); },
        [request](Shared<media::Directory> directory) {
            if (request->onChosen) request->onChosen(std::move(directory));
        });
}

}  // namespace

void openDestinationDirectoryPicker(DestinationDirectoryRequest request) {
    SharedRequest shared = std::make_shared<DestinationDirectoryRequest>(std::move(request));
    DestinationDirectoryRequest& r = *shared;
    Shared<ContextMenu> menu = ContextMenu::create(*r.menuHandle, *r.parent, std::nullopt);
    TextureCache* textures = menu->root ? menu->root->textureCache() : nullptr;
    auto icon = [textures](std::string_view path) -> Shared<Texture> {
        if (!textures) return nullptr;
        return textures->get(::ImageSource{std::string(path), false}, ::TextureFilter::Linear, false, 0);
    };
    ContextMenu::ItemStyle title;
    title.enabled = false;
    menu->addButton(DestinationMenuTitle, destinationTitleKey(r.mode), true, std::move(title));
    menu->addSeparator();
    ContextMenu::ItemStyle create;
    create.icon = icon("icons/directory_new.webp");
    menu->addButton(DestinationMenuNewDirectory, "MEDIA_LIST.NEW_DIRECTORY", true, std::move(create));
    ContextMenu::ItemStyle existing;
    existing.icon = icon("icons/directory.webp");
    menu->addButton(DestinationMenuExistingDirectory, "FILE_SELECTOR.EXISTING_DIRECTORY", true, std::move(existing));
    menu->setOnSubmit(*r.watchers, [shared](u32 id) {
        if (id == DestinationMenuNewDirectory) startNewDirectory(shared);
        else if (id == DestinationMenuExistingDirectory) startExistingDirectory(shared);
    });
}

}  // namespace gui
