#pragma once
// MediaDirCreatorDialog: asks in which directory of the workspace's media tree something new is
// saved. It shows the target's name, lets the user change it in the select-media dialog's
// directory mode and hands it to the caller on confirmation. The owner keeps one dialog at a time
// and deletes it in onClose.

#include "gui/layout/layout_contract.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

class SelectMediaDialog;
class Workspace;
namespace gui {
class Button;
class Text;
class Widget;
class Window;
}  // namespace gui
namespace media {
class Directory;
}

class MediaDirCreatorDialog {
public:
    // Builds and shows the dialog over `parent` (shared-owned; else std::bad_weak_ptr), with the
    // directory the media list last showed as the target. Raises "Cannot fetch element {}" when
    // the layout lacks an element.
    MediaDirCreatorDialog(gui::Widget& parent, Workspace& workspace, Func<void()> onClose,
                          Func<void(Shared<media::Directory>)> onConfirm);
    ~MediaDirCreatorDialog();
    MediaDirCreatorDialog(const MediaDirCreatorDialog&) = delete;
    MediaDirCreatorDialog& operator=(const MediaDirCreatorDialog&) = delete;

    // Shows the directory's own name ("/" for the root); an empty directory keeps the text.
    void setTargetDirectory(Shared<media::Directory> directory);
    // Replaces the directory chooser with a new one.
    void changeDirectory();

    const Shared<media::Directory>& targetDirectory() const { return target_; }
    SelectMediaDialog* chooser() const { return chooser_.get(); }
    gui::Window* window() const;
    Shared<gui::Text> targetText() const { return targetText_.lock(); }
    gui::Button& confirmButton() const { return *confirm_; }
    gui::Button& changeButton() const { return *change_; }
    gui::Button& cancelButton() const { return *cancel_; }

private:
    WatcherMaster watchers_;
    gui::Widget& parent_;
    Workspace& workspace_;
    Func<void()> onClose_;
    gui::WidgetHandle window_;
    Weak<gui::Text> targetText_;
    gui::Button* change_ = nullptr;
    gui::Button* confirm_ = nullptr;
    gui::Button* cancel_ = nullptr;
    uniqptr<SelectMediaDialog> chooser_;
    Shared<media::Directory> target_;
};

gui::LayoutContract mediaDirCreatorDialogLayoutContract();
