#pragma once
// gui::Drag: the compact numeric field. A dark pill (128 x 24 by default) shows the value with
// its unit, an arrow at each end steps it down or up, and an accent fill shows where the value
// lies in its range. Dragging anywhere on the field changes the value (a quarter of a step per
// pixel, a hundredth with the left Shift key held, a whole step in integer mode); a click without
// moving opens a text popup whose entry is evaluated as arithmetic (a decimal comma is accepted).
//
// Hard limits bound every value the field stores; soft limits only give the fill's range.

#include <optional>
#include <string>
#include <string_view>

#include "gui/callback_slot.h"
#include "gui/widget.h"
#include "util/co/watcher.h"

namespace dialogs {
class PopupEditBox;
}

namespace gui {

class Button;
class Text;

class Drag final : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Drag;
    // A press and release closer than this is a click, which opens the typed entry.
    static constexpr float ClickDistance = 2.0f;
    // Per pixel of horizontal motion, in steps (outside integer mode).
    static constexpr float DragFactor = 0.25f;
    static constexpr float FineDragFactor = 0.01f;
    static constexpr u32 TypedEntryLimit = 300;

    explicit Drag(const Shared<Widget>& parent);
    ~Drag() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    void updateLayout() override;
    // The text and the two arrows, and the fill colour.
    void init() override;

    // Clamped to the hard limits and rounded in integer mode; a value that is not a number is
    // refused. Notifies (when asked) and redraws only when the value changes.
    Drag& setValue(float value, bool notify);
    float getValue() const { return value_; }
    // Absent removes a limit. A soft limit that is absent takes the new hard one. The stored
    // value is not clamped.
    Drag& setLimits(std::optional<float> minimum, std::optional<float> maximum);
    Drag& setSoftLimits(std::optional<float> minimum, std::optional<float> maximum);
    Drag& setStep(float step);
    // On: the step is at least 1. The stored value is not rounded.
    Drag& setIntegerMode(bool value);
    void setUnit(std::string_view unit);
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Synchronous, with every notified value.
    void setOnChange(WatcherMaster& owner, Func<void(float)> callback);
    // Synchronous, when a press lands on the field.
    void setOnPress(WatcherMaster& owner, Func<void()> callback);
    WatcherMaster& getWatcherMaster() { return watchers_; }
    // One step as the arrows take it: at least a whole one in integer mode; always notifies.
    void stepBy(float delta);

    float step() const { return step_; }
    bool integerMode() const { return integerMode_; }
    std::optional<float> hardMinimum() const { return hardMin_; }
    std::optional<float> hardMaximum() const { return hardMax_; }
    // Where the value lies in the fill's range (not clamped); 0 without both ends.
    float fillFraction() const;
    // The text shown for the value ("1.00", "0.0400", "3px").
    std::string valueText() const;
    Text* text() const { return text_; }
    Button* leftArrow() const { return leftArrow_; }
    Button* rightArrow() const { return rightArrow_; }
    dialogs::PopupEditBox* popup() const { return popup_.get(); }
    // What the typed entry does with the submitted text.
    void applyExpression(std::string_view text);

private:
    float constrain(float value) const;
    void store(float value, bool notify);
    void openTypedEntry();
    void notifyChange();

    float step_ = 0.1f;
    float value_ = 0.0f;
    std::optional<float> hardMin_;
    std::optional<float> hardMax_;
    std::optional<float> softMin_;
    std::optional<float> softMax_;
    uniqptr<dialogs::PopupEditBox> popup_;
    bool enabled_ = true;
    bool pressed_ = false;
    Vec2f pressPosition_{};
    float lastX_ = 0.0f;
    Vec4f fillColor_{};
    bool integerMode_ = false;
    Button* leftArrow_ = nullptr;
    Button* rightArrow_ = nullptr;
    bool textDirty_ = true;
    std::string unit_;
    Text* text_ = nullptr;
    CallbackSlot<void()> onPress_;
    CallbackSlot<void(float)> onChange_;
    // Declared last, destroyed first: the arrows' clicks, the popup's completion and a queued
    // typed entry stop with the field.
    WatcherMaster watchers_;
};

}  // namespace gui
