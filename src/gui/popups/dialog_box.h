#pragma once
// gui::DialogBox: a blocking question or message over a whole window. A framed window in the
// middle with a title, an icon, a text and a row of buttons; everything behind it is blurred and
// gets no input while the box exists. A button press reports the button's key to the owner, which
// removes the box. It has no close button; Escape and presses elsewhere do nothing.
//
// Created in code: construct with the top widget as parent, run init, add it to the top widget,
// then register the answer with setOnButton.

#include <string>
#include <string_view>
#include <vector>

#include "gui/popups/notification_title.h"
#include "gui/widget.h"

namespace gui {

class Button;
class Window;

class DialogBox : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::DialogBox;
    // The backdrop blur approaches this strength fraction (× 24) by a tenth per tick.
    static constexpr float BlurTarget = 0.5f;

    struct Button {
        std::string key;
        // Localisation key shown on the button.
        std::string label;
        bool accent = false;
        gui::Button* widget = nullptr;
    };

    DialogBox(const Shared<Widget>& parent, NotificationTitle title, std::string_view text, std::vector<Button> buttons);
    ~DialogBox() override;

    WidgetType getType() const override { return Kind; }
    // The base dispatch, then taken: nothing behind the box receives the event.
    bool onEvent(Event& event) override;
    // Clipped to the whole window: the backdrop's blur, then the window.
    void draw(Painter& painter) override;
    // The base layout, then a layout of each visible child.
    void updateLayout() override;
    // The backdrop, the window with the message and the buttons, the blur's tick.
    void init() override;

    // Every button's click calls the callable with its key while the owner lives. Once the owner
    // is gone the box takes itself away, so that it cannot block the window for good.
    void setOnButton(WatcherMaster& owner, Func<void(std::string_view key)> callable);

    // The window while it exists.
    Window* window() const;
    const std::vector<Button>& buttons() const;
    NotificationTitle titleKind() const;
    // 0..0.5: the blur's progress; the drawn strength is its integer part of 24 ×.
    float blurProgress() const;
    // The backdrop's blur strength for the current progress.
    u32 blurStrength() const;

private:
    struct State;
    void stepBlur();

    uniqptr<State> state_;
};

}  // namespace gui
