#pragma once
// SelectMediaDialog: a small window around the media list card through which a screen lets the
// user pick a media of the workspace (media mode) or a directory of its media tree (directory
// mode) without leaving the screen. The owner keeps one dialog at a time and deletes it in
// onClose; the dialog never deletes itself.

#include "cards/media_list/media_list_params.h"
#include "gui/layout/layout_contract.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class CardMediaList;
class Workspace;
namespace gui {
class Button;
class Widget;
class Window;
}  // namespace gui
namespace media {
class Directory;
}

struct SelectDialogParams {
    // The top widget of the caller's window; the dialog's window is added to it.
    Shared<gui::Widget> parent;
    Workspace& workspace;
    // Used unchanged in media mode (the card takes them over).
    CardMediaListParams listParams{};
    // Called once the dialog is finished; the owner deletes the dialog in it.
    Func<void()> onClose{};
    // False: 500 x 400 at the pointer; true: the automatic size and the default placement.
    bool autoSize = false;
};

class SelectMediaDialog {
public:
    explicit SelectMediaDialog(SelectDialogParams params);
    // Deletes the card and the window; callbacks still queued (a close among them) are dropped.
    ~SelectMediaDialog();
    SelectMediaDialog(const SelectMediaDialog&) = delete;
    SelectMediaDialog& operator=(const SelectMediaDialog&) = delete;

    // A pick in the card calls onSelect with the media, then closes the dialog.
    void open(Func<void(MediaID)> onSelect);
    // Directories only; "but_confirm" hands over the directory the card shows. Raises "Cannot
    // fetch element {}" when the layout lacks an element.
    void openDirectoryMode(Func<void(Shared<media::Directory>)> onConfirm);
    // onClose, from the window's deferred jobs once the running callback has returned; nothing
    // when the dialog has been deleted by then.
    void closeLater();

    gui::Window* window() const;
    CardMediaList* card() const { return card_.get(); }
    // The directory mode's buttons; null in media mode.
    gui::Button* newDirectoryButton() const { return newDirectory_; }
    gui::Button* confirmButton() const { return confirm_; }
    gui::Button* cancelButton() const { return cancel_; }

private:
    void createWindow(const CardMediaListParams& options);

    gui::WidgetHandle window_;
    uniqptr<CardMediaList> card_;
    gui::Button* newDirectory_ = nullptr;
    gui::Button* confirm_ = nullptr;
    gui::Button* cancel_ = nullptr;
    WatcherMaster watchers_;
    Shared<gui::Widget> parent_;
    Workspace& workspace_;
    CardMediaListParams listParams_;
    Shared<Func<void()>> onClose_;
    bool autoSize_;
};

gui::LayoutContract selectMediaDialogDirModeLayoutContract();
