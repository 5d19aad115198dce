#pragma once
// gui::Slider: a value from 0 to 1 chosen by dragging a round handle along a track, horizontal
// (left is 0) or vertical (bottom is 0). A press anywhere on the slider jumps the value there and
// starts a drag. While the pointer is over it the track thickens and the handle grows, stepped on
// the root's tick; optional step marks divide the track.
//
// The callbacks are plain callables run inside the event handling, not bound to a watcher: their
// owner outlives the slider or replaces them.

#include <vector>

#include "gui/widget.h"
#include "util/math/generic_vec.h"

namespace gui {

class Slider : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Slider;
    static constexpr Vec2f DefaultSize{128.0f, 24.0f};
    // Track thickness at rest and while hovered, in layout units.
    static constexpr float RestingTrack = 3.0f;
    static constexpr float HoveredTrack = 7.0f;
    // Handle diameter as a share of the slider's breadth.
    static constexpr float InitialHandle = 0.4f;
    static constexpr float RestingHandle = 0.5f;
    static constexpr float HoveredHandle = 1.0f;
    // Half the height of a step mark.
    static constexpr float MarkReach = 4.0f;

    explicit Slider(const Shared<Widget>& parent);
    ~Slider() override;

    WidgetType getType() const override { return Kind; }
    // Presses, motion and releases while dragging are consumed; the wheel is not handled.
    bool onEvent(Event& event) override;
    void draw(Painter& painter) override;
    // The base layout; the geometry and the step marks follow the new size.
    void updateLayout() override;
    // The fill colour becomes the theme's "text"; the size 128 × 24.
    void init() override;

    float getValue() const;
    // Clamped to 0..1 (NaN gives 0); redraws when it changed. No callback runs.
    void setValue(float value);

    void setOnChange(Func<void()> callback);
    void setOnPress(Func<void()> callback);
    void setOnDrag(Func<void()> callback);
    void setOnRelease(Func<void()> callback);

    // Number of equal parts the marks divide the track into; 0 shows none.
    void setSteps(i32 steps);
    i32 steps() const;
    // The fill colour, and the track at half its brightness.
    void setColor(Vec3f color);
    void setFillColor(Vec3f color);
    // A disabled slider ignores the pointer and draws its handle and track border at half alpha.
    void setEnabled(bool value);
    bool isEnabled() const;
    void setHorizontal();
    void setVertical();
    bool isHorizontal() const;

    // ---- state of the interaction and the animation ----
    bool isHovering() const;
    bool isDragging() const;
    float trackThickness() const;
    // Handle diameter as a share of the breadth.
    float handleFactor() const;
    // True while the hover animation is connected to the root's tick.
    bool hoverAnimating() const;
    // The x of every step mark from the slider's left edge, as the marks are drawn.
    const std::vector<float>& markPositions() const;
    Vec3f fillColor() const;
    Vec3f trackColor() const;

private:
    struct Impl;
    bool hoverTest(Vec2f mouse) const;
    float pointerValue(Vec2f mouse) const;
    void takePointerValue();
    void startHoverAnimation();
    void stepHover();
    void rebuildMarks();

    uniqptr<Impl> impl_;
};

}  // namespace gui
