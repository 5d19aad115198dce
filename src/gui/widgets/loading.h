#pragma once
// gui::Loading: shows that something is in progress, as a bar sweeping across the widget or as the
// spinner sprite sheet. As an overlay it covers its parent, dims and blurs what lies behind it,
// shows the spinner in the middle with an optional progress label below, and swallows every event.
// Long tasks get an overlay through gui::LoadingHandler (loading_handler.h).

#include <string_view>

#include "gui/widget.h"

template <class... Args>
class SignalConnection;

namespace gui {

class Image;
class Text;

class Loading : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Loading;
    static constexpr float SpinnerSize = 64.0f;
    static constexpr u32 SpinnerColumns = 5;
    static constexpr u32 SpinnerRows = 7;

    Loading(const Shared<Widget>& parent, bool overlay);
    ~Loading() override;

    // How many overlays exist now: while one covers a window it takes the input, so the program
    // counts as busy for whoever drives it from outside.
    static int overlaysShown();

    WidgetType getType() const override { return Kind; }
    // An overlay takes every event its children leave.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // An overlay covers its parent, with the label centred 48 below the middle.
    void updateLayout() override;
    void init() override;

    // The label "{text} {percent}%" (or "{percent}%"), made on first use.
    void setProgress(std::string_view text, float value);
    void useSpriteAnimation();
    void useBarAnimation();
    void setColor(Vec4f color);
    Vec4f color() const;
    float fade() const;
    float phase() const;
    bool isOverlay() const;
    bool isBarMode() const;
    Text* label() const;
    Image* spinner() const;
    // One tick of the animation; the root's frame signal runs it while the widget is shown.
    void tick();

    // The bar's (start, end) fractions of the width at the phase.
    static Vec2f barSpan(float phase);

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace gui
