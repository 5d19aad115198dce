#pragma once
// gui::Bubble: a hint balloon that points at a place on screen, made by code (the drawing editor
// shows hints next to the video with it). A dark rounded panel with an accent border, an optional
// arrow towards the place, a text and an optional picture under it. It follows its anchor widget,
// pops in over a third of a second and goes away when it is pressed, when its anchor button is
// clicked or once its anchor is gone.
//
// The creator adds the bubble to the top widget of its window, so that its position is in window
// coordinates.

#include <optional>
#include <string>

#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

class Texture;
class Polyline;

namespace gui {

class Flow;
class Image;
class Text;

struct BubbleParams {
    // Literal text; empty for none.
    std::string text;
    // Translation key of the text (wins over the literal text); empty for none.
    std::string translation;
    // Shown under the text, max width wide, when given.
    Shared<Texture> image;
    // The widget the bubble belongs to; required.
    Weak<Widget> anchor;
    // The point to point at, in window coordinates; the anchor's bottom centre when empty.
    std::optional<Vec2f> position;
    // True: the panel extends to the left of the point; false: to the right; empty: left when
    // the point lies in the right half of the window.
    std::optional<bool> side;
    // Blurs what lies behind the panel and fills it at alpha 0.6.
    bool blur = false;
    // Wrap width of the text and width of the picture.
    float maxWidth = 300.0f;
    // Places the panel in the middle of its window instead of at the point.
    bool centred = false;
    bool arrow = true;
};

class Bubble final : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Bubble;
    // Margins between the panel's edge and its content.
    static constexpr float MarginWithImage = 24.0f;
    static constexpr float MarginTextOnly = 8.0f;
    // Ticks of the pop-in and its timer key.
    static constexpr u32 PopInTicks = 20;
    static constexpr u32 PopInTimerKey = 1;

    Bubble(const Shared<Widget>& parent, BubbleParams params);
    ~Bubble() override;

    WidgetType getType() const override { return Kind; }
    // A press on the panel that nothing inside took closes the bubble; the press still goes on
    // to what lies below.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // Sizes the panel around its content and places it next to (or over) its point.
    void updateLayout() override;
    // Builds the content and starts the pop-in.
    void init() override;

    // The side the panel extends to from its point (true: left).
    bool extendsLeft();
    // Where the arrow points, in window coordinates; absent without an anchor.
    std::optional<Vec2f> targetPoint();
    float margin() const { return params_.image ? MarginWithImage : MarginTextOnly; }
    // The pop-in state: border width (10 down to 2) and alpha (0 up to 1).
    float borderWidth() const { return popIn_.first; }
    float alpha() const { return popIn_.second; }
    Flow* content() const { return content_.get(); }
    Text* text() const { return text_.get(); }
    Image* picture() const { return picture_.get(); }
    Vec4f accentColor() const { return accent_; }

private:
    void setPopIn(float t);
    // Still in its parent's list (a removed widget keeps knowing its former parent).
    bool isAttached() const;
    void drawShapes(Vec2f transform);

    WatcherMaster watchers_;
    BubbleParams params_;
    Shared<Flow> content_;
    Shared<Text> text_;
    Shared<Image> picture_;
    // Made at the first draw with an arrow.
    uniqptr<Polyline> arrowFill_;
    uniqptr<Polyline> arrowBorder_;
    // (border width, alpha)
    std::pair<float, float> popIn_{0.0f, 0.0f};
    Vec4f accent_{};
};

}  // namespace gui
