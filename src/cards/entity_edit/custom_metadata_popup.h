#pragma once
// CustomMetadataPopup: the small popup in which the player card asks for one custom entry's key
// and value. CONFIRM (or Enter in either box) is possible only while both are filled; it hands
// them to onSubmit, untrimmed, and closes the popup.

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

class CustomMetadataPopup final : public gui::Popup {
public:
    // Raises "Cannot fetch element {}" when the layout lacks one of its three elements.
    CustomMetadataPopup(gui::Widget& parent, Func<void(std::string key, std::string value)> onSubmit);
    ~CustomMetadataPopup() override;

    // Hands over the texts and closes; nothing while either is empty.
    void confirm();
    // The button is enabled while both boxes hold text.
    void updateConfirm();

    gui::EditBox& keyBox() const { return *key_; }
    gui::EditBox& valueBox() const { return *value_; }
    gui::Button& confirmButton() const { return *confirm_; }

private:
    Func<void(std::string, std::string)> onSubmit_;
    gui::EditBox* key_ = nullptr;
    gui::EditBox* value_ = nullptr;
    gui::Button* confirm_ = nullptr;
};

}  // namespace entity_edit
