#pragma once
// AddCustomMetadataPopup: the small window in which the player card asks for a custom entry's
// name and value. CONFIRM (or Enter in either box) is possible only while both are filled; it
// hands them to onConfirm once and closes the popup.

#include <string>
#include <string_view>

#include "gui/popups/popup.h"
#include "util/types.h"

namespace gui {
class Button;
class EditBox;
class Widget;
}  // namespace gui

namespace entity_edit {

class AddCustomMetadataPopup final : public gui::Popup {
public:
    // Raises "Cannot fetch element {}" when the layout lacks one of its three elements.
    AddCustomMetadataPopup(gui::Widget& parent, Func<void(std::string name, std::string value)> onConfirm);
    ~AddCustomMetadataPopup() override;

    // Hands over the texts and closes; nothing while either is empty.
    void confirm();
    void updateConfirmButton();

    gui::EditBox& keyBox() const { return *key_; }
    gui::EditBox& valueBox() const { return *value_; }
    gui::Button& confirmButton() const { return *confirm_; }

private:
    Func<void(std::string, std::string)> onConfirm_;
    gui::EditBox* key_ = nullptr;
    gui::EditBox* value_ = nullptr;
    gui::Button* confirm_ = nullptr;
};

}  // namespace entity_edit
