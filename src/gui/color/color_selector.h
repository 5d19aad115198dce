#pragma once
// gui::ColorSelector: a colour button showing the colour (and its hex text), optionally with an
// eyedropper button beside it. The colour button opens the colour popup (palette, colour field,
// hex entry, eyedropper); the popup-only form shows nothing of its own and opens the popup at
// creation. Colours are r, g, b in 0..1, without alpha.

#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/signal.h"

namespace gui {

class Button;
class EditBox;
class Flow;
class Window;

struct ColorSelectorOptions {
    bool popupOnly = false;
    bool withEyedropperButton = false;
};

class ColorSelector : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::ColorSelector;
    static constexpr Vec2f PopupSize{199.0f, 232.0f};

    explicit ColorSelector(const Shared<Widget>& parent, ColorSelectorOptions options = {});
    ~ColorSelector() override;

    WidgetType getType() const override { return Kind; }
    bool onEvent(Event& event) override;
    void updateLayout() override;
    void init() override;

    // Rewrites the hex text, then stores the colour and notifies when it differs.
    void setColor(Vec3f color, bool notify);
    Vec3f getColor() const;
    void setHexVisible(bool value);
    bool isHexVisible() const;
    void setOnChange(WatcherMaster& owner, Func<void(Vec3f)> callable);
    void setOnPopupClose(WatcherMaster& owner, Func<void(Vec3f)> callable);
    void setOnEyedropperStart(Func<void()> callable);
    void setOnEyedropperEnd(Func<void()> callable);

    // ---- popup (color_popup.cpp, color_field.cpp) ----

    void openPopup();
    // Ends a pick, removes the popup window and reports the colour to onPopupClose.
    void closePopup();
    bool isPopupOpen() const;
    Window* popupWindow() const;
    // The preview's background from the colour, and with updateText the hex entry's text.
    void refreshPopup(bool updateText);
    // Applies the hex entry's text when it is a colour; marks the entry red otherwise.
    void applyHexText();
    void pickSwatch(Vec3f color);
    // Replaces the palette by the saturation/value field and the hue slider.
    void showColourField();

    // ---- screen pick (eyedropper.cpp) ----

    void startEyedropper();
    bool isEyedropperActive() const;
    // Samples the pixel under the mouse, as a pointer motion of the pick does.
    void sampleUnderMouse();

    Button* colourButton() const;
    Button* eyedropperButton() const;

    struct State;
    State& state() { return *state_; }

private:
    void runOnChange();
    void endEyedropper();

    uniqptr<State> state_;
};

// Keeps the selector and the bound colour in step both ways; userCallback hears every change.
// The widgets the colour popup fetches from its layout (layout_contract.h).
struct LayoutContract;
LayoutContract colorPopupLayoutContract();

void bindColorSelector(ColorSelector& selector, WatcherMaster& owner, Observable<Vec3f>& bound,
                       Func<void(Vec3f)> userCallback = {});

// The 40 palette colours, five to a row.
extern const u32 ColorPalette[40];

}  // namespace gui
