#pragma once
// gui::DestinationDirectoryPopup: asks for the directory something is saved into. An edit box
// with CANCEL and OK; as it opens it also starts the desktop's directory dialog, whose answer is
// written into the edit box (a cancel there empties it), where the user may still change it. OK
// delivers the edit box's text unchecked, CANCEL an empty Optional; a dismissal (Escape, a press
// outside, the close button) delivers nothing.

#include <string_view>

#include "gui/popups/popup.h"
#include "util/dialogs/dialog_host.h"
#include "util/optional.h"
#include "util/types.h"

class SelectDirDialog;

namespace gui {

class Button;
class EditBox;
class Widget;

struct DestinationDirectoryParams {
    // The program's event queue (the root's frame queue when empty), fullscreen switch and texts.
    DialogHost host;
    Func<void(Optional<std::string_view>)> onResult;
};

class DestinationDirectoryPopup final : public Popup {
public:
    DestinationDirectoryPopup(Widget& parent, DestinationDirectoryParams params);
    // Kills a directory dialog still open; onResult is not called.
    ~DestinationDirectoryPopup() override;

    EditBox& editBox() const { return *editBox_; }
    Button& okButton() const { return *okButton_; }
    Button& cancelButton() const { return *cancelButton_; }

private:
    void deliver(Optional<std::string_view> result);

    Func<void(Optional<std::string_view>)> onResult_;
    EditBox* editBox_ = nullptr;
    Button* cancelButton_ = nullptr;
    Button* okButton_ = nullptr;
    uniqptr<SelectDirDialog> nativeDialog_;
};

}  // namespace gui
