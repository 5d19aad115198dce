// The media list card's own pickers: the name of a new directory, and the marker icons of a media.

#include "cards/media_list/card_media_list_private.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/popups/translated_text.h"
#include "workspace/directory_tree.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

void CardMediaList::newDirectory(const Shared<media::Directory>& directory, bool enter) {
    CardMediaListPimpl& p = *p_;
    if (!directory) return;
    dialogs::PopupEditBox::Params params;
    params.maxLength = 80;
    params.title = "MEDIA_LIST.ENTER_DIRECTORY_NAME";
    params.text = gui::translatedText(p.parent, "MEDIA_LIST.NEW_DIRECTORY");
    p.directoryNamePopup.reset();
    p.directoryNamePopup = std::make_shared<dialogs::PopupEditBox>(p.parent, std::move(params));
    p.directoryNamePopup->onDone = [&p, alive = p.widgetWatchers.makeWatcher()] {
        if (!alive->isValid()) return;
        // The popup is still running its own close: it goes at the next frame.
        p.model.jobs().deferredQueue().post(p.widgetWatchers, [&p] { p.directoryNamePopup.reset(); });
    };
    p.directoryNamePopup->setOnSubmit(p.widgetWatchers, [&p, parentDirectory = Weak<media::Directory>(directory),
                                                         enter](std::string_view name) {
        Shared<media::Directory> under = parentDirectory.lock();
        if (name.empty() || !under) return;
        Shared<media::Directory> created = under->addChild();
        created->setName(name);
        p.workspace.markDirectoryTreeDirty();
        workspace::saveDirectoryTree(p.workspace);
        p.rebuildDirectoryTree();
        if (enter) p.setCurrentDirectory(created);
        p.rebuildList(true);
    });
}

void CardMediaListPimpl::openMediaIconPicker(MediaID id) {
    gui::Widget* top = parent.getTopWidget();
    mediaIconPicker.open(top ? *top : parent, id, [this, alive = widgetWatchers.makeWatcher()] {
        if (alive->isValid()) rebuildList(true);
    });
}
