#pragma once
// gui::CheckBox: the two-state control in three looks (sliding switch, square box, round radio
// button). An inner button covers the whole check box and shows the animated box, a label stands
// to its right, an optional image after the box shows a colour swatch or an icon.
//
// The state change steps a 20-frame sprite sheet once per GUI tick (frame 0 unchecked, 19
// checked). Changes are reported through a change callback that is posted to the window's queue,
// never called from inside the change.

#include <optional>
#include <string_view>

#include "gui/layout_enums.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"

class Texture;
template <class... Args>
class SignalConnection;
template <class T>
struct Observable;

namespace gui {

class Button;
class Image;
class Text;

// The archive path of the variant's sprite sheet.
std::string_view checkBoxSheetPath(CheckBoxVariant variant);

class CheckBox : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::CheckBox;
    static constexpr i32 FrameCount = 20;
    static constexpr i32 LastFrame = FrameCount - 1;

    CheckBox(const Shared<Widget>& parent, CheckBoxVariant variant = CheckBoxVariant::Slider);
    ~CheckBox() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    bool autoWidth() const override { return true; }
    bool autoHeight() const override { return true; }
    void init() override;

    // Nothing when unchanged (unless forced); else stores, animates, and with notify posts the
    // change callback.
    void setState(bool state, bool notify = true, bool force = false);
    bool getState() const { return state_; }
    void toggle() { setState(!state_, true, false); }
    void setOnChange(WatcherMaster& owner, Func<void(bool)> fn);

    void setText(std::string_view text);
    void setTranslation(std::string_view key);
    void setTooltip(std::string_view text, bool translate);
    // A disabled check box ignores the mouse; setState still works.
    void setEnabled(bool value);
    bool isEnabled() const;
    // A value outside the three variants changes nothing.
    void setVariant(CheckBoxVariant variant);
    CheckBoxVariant variant() const { return variant_; }
    void setBreakWidth(float width) { fixedWidth_ = width; }
    void setColor(Vec4f color);
    void setIcon(Shared<Texture> texture);

    i32 frame() const { return frame_; }
    bool animating() const;
    Button* boxButton() const { return button_; }
    Text* labelWidget() const { return label_; }
    // Width of the box for the check box's height: one frame of the sheet, or a plain box.
    float boxWidth() const;

    // Runs the frame step once (what each GUI tick does while animating).
    void stepAnimation();

private:
    void animateToState();
    void updateIcon();
    void stopAnimation();
    void drawPlainBox(Vec2f position);

    Shared<Watcher> changeWatcher_;
    Shared<Func<void(bool)>> changeCallback_;
    bool state_ = false;
    Button* button_ = nullptr;
    Text* label_ = nullptr;
    Image* extraImage_ = nullptr;
    bool drawnOnce_ = false;
    CheckBoxVariant variant_ = CheckBoxVariant::Slider;
    Shared<Texture> sheet_;
    bool skipNextAnimation_ = true;
    i32 frame_ = 0;
    std::optional<float> fixedWidth_;
    bool animationTarget_ = false;
    uniqptr<SignalConnection<>> frameStep_;
    // Declared last, destroyed first: the button's press callback and the bindings end first.
    WatcherMaster ownScope_;

    friend void bindCheckBox(CheckBox&, WatcherMaster&, Observable<bool>&, Func<void(bool)>);
};

// Ties the check box to the bound value: shows it, follows its changes (then runs the callable),
// and a user's change sets it.
void bindCheckBox(CheckBox& box, WatcherMaster& owner, Observable<bool>& value, Func<void(bool)> onChange = {});

}  // namespace gui
