#pragma once
// PitchChooserPopup: the small window in which the user picks a pitch from a dropdown of the
// built-in pitches and the workspace's own, optionally with "EMPTY" first (no pitch). A choice is
// handed to onChosen once (null for "EMPTY") and the popup closes itself; the owner keeps the
// popup and destroys it from its onDone.

#include "gui/popups/popup.h"
#include "util/types.h"

class Workspace;

namespace gui {
class DropdownList;
class Widget;
}  // namespace gui

namespace visual {
class Pitch;
}

struct PitchChooserArgs {
    // Whose pitches are listed beside the built-in ones; may be null.
    Workspace* workspace = nullptr;
    bool allowEmpty = false;
    // Preselected; may be null.
    Shared<visual::Pitch> currentPitch;
    Func<void(Shared<visual::Pitch>)> onChosen;
};

class PitchChooserPopup final : public gui::Popup {
public:
    PitchChooserPopup(gui::Widget& parent, PitchChooserArgs args);
    ~PitchChooserPopup() override;

    gui::DropdownList& dropdown() const { return *dropdown_; }
    // What a choice in the dropdown does: hands the pitch of the key over, then closes. An
    // unknown key or a pitch that cannot be loaded changes nothing.
    void choose(std::string_view key);

private:
    Workspace* workspace_;
    Func<void(Shared<visual::Pitch>)> onChosen_;
    gui::DropdownList* dropdown_ = nullptr;
};
