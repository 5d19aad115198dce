#pragma once
// visual::SelectPitchPopup: the small window in which the user picks a pitch from the catalogue
// dropdown, optionally with "EMPTY" (no pitch). A pitch that loads is handed to onChosen (null for
// "EMPTY") and the popup closes; one that does not load leaves the popup open. The owner keeps
// the popup and destroys it from its onDone.

#include <string_view>

#include "gui/popups/popup.h"
#include "util/types.h"
#include "visual/pitch/pitch_ref.h"

namespace gui {
class DropdownList;
class Widget;
}  // namespace gui

namespace visual {

class Pitch;
class PitchStore;

class SelectPitchPopup final : public gui::Popup {
public:
    struct Params {
        // Whose pitches are listed beside the built-in ones; may be null.
        PitchStore* workspace = nullptr;
        bool allowEmpty = false;
        // Preselected when it names a file (a workspace pitch is never preselected); may be null.
        Shared<PitchRef> current;
        Func<void(Shared<Pitch>)> onChosen;
    };

    SelectPitchPopup(gui::Widget& parent, Params params);
    ~SelectPitchPopup() override;

    gui::DropdownList& dropdown() const { return *dropdown_; }
    // What a choice in the dropdown does, after the dropdown's own selection has ended.
    void choose(const PitchRef& reference);
    void chooseEmpty();

private:
    void hand(Shared<Pitch> pitch);

    Params params_;
    Func<void(PitchRef)> onSelect_;
    gui::DropdownList* dropdown_ = nullptr;
};

}  // namespace visual
