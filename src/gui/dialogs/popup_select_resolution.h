#pragma once
// dialogs::PopupSelectResolution: an output size in pixels that keeps the aspect ratio of a
// starting size. Two drag fields (width, height) are locked to each other by that ratio, a
// dropdown offers the named sizes of the same ratio, and only the confirm button delivers.
//
// The sizes feed video encoders, which want even numbers: the field the lock computes is rounded
// to the nearest even number, and the one the user set is left as typed (it does not bounce back
// through the lock). The confirm button delivers both rounded to even.

#include <span>
#include <string_view>

#include "gui/popups/popup.h"
#include "util/types.h"

namespace gui {
class Button;
class Drag;
class DropdownList;
struct LayoutContract;
class Widget;
}  // namespace gui

namespace dialogs {

struct ResolutionPreset {
    std::string_view name;
    u32 width;
    u32 height;
};

// The named sizes in list order.
std::span<const ResolutionPreset> resolutionPresets();

class PopupSelectResolution final : public gui::Popup {
public:
    // Presets whose ratio differs by at most this much are offered.
    static constexpr float RatioTolerance = 0.05f;

    struct Params {
        u32 width = 0;
        u32 height = 0;
        Func<void(u32 width, u32 height)> onSelect;
    };

    // Raises "Cannot fetch element {}" when the layout lacks one of its four elements.
    PopupSelectResolution(gui::Widget& parent, Params params);
    ~PopupSelectResolution() override;

    // Shows the first preset within one pixel of both fields, or none.
    void syncPreset();

    gui::Drag& widthField() const { return *widthField_; }
    gui::Drag& heightField() const { return *heightField_; }
    gui::DropdownList& presetList() const { return *presetList_; }
    gui::Button& confirmButton() const { return *confirmButton_; }

private:
    // Sets the partner field from the one the user changed.
    void lockFrom(gui::Drag& changed, float value);

    u32 width_;
    u32 height_;
    float ratio_ = 1.0f;
    Func<void(u32, u32)> onSelect_;
    gui::Drag* widthField_ = nullptr;
    gui::Drag* heightField_ = nullptr;
    gui::DropdownList* presetList_ = nullptr;
    gui::Button* confirmButton_ = nullptr;
    // Set while the lock writes the partner field, whose change must not come back.
    bool locking_ = false;
};

// The nearest even integer, halves of two going away from zero; never below 2.
u32 nearestEven(float value);

// The widgets the picker fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract popupSelectResolutionLayoutContract();

}  // namespace dialogs
