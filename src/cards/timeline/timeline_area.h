#pragma once
// TimelineArea: the track area under a TimelineView, where an editor draws its rows: a surface
// framed by a vertical scrollbar for the rows and a horizontal one that mirrors the view's scroll.
// It is attached to its view, so that the view's wheel, pan and hover gestures work over it, and
// detaches itself when it goes. GUI thread only.

#include <optional>

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"

class TimelineView;

namespace clip {
class Clip;
}
namespace gui {
class Custom;
class Painter;
class RectangleSelection;
class Scrollbar;
class Widget;
struct Event;
}  // namespace gui

// Whether the pointer lies near each edge of the area (within 5 % of its width or height).
struct TimelineEdgeProximity {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

class TimelineArea : public std::enable_shared_from_this<TimelineArea> {
public:
    static Shared<TimelineArea> create(const Shared<gui::Widget>& parent, TimelineView& view, Weak<clip::Clip> clip);
    TimelineArea(const Shared<gui::Widget>& parent, TimelineView& view, Weak<clip::Clip> clip);
    // Detaches from the view, which may outlive the area.
    ~TimelineArea();
    TimelineArea(const TimelineArea&) = delete;
    TimelineArea& operator=(const TimelineArea&) = delete;

    gui::Widget& widget() const;
    TimelineView* view() const;
    Shared<clip::Clip> clip() const;
    // The frame rate of the live clip, or none.
    std::optional<float> clipFps() const;
    float verticalOffset() const;
    // Stores min(0, y); the scrollbar covers offsets down to -1000 pixels.
    void setVerticalOffset(bool notify, float y);
    void setScrollbarsVisible(bool visible);
    void setShowCursorLine(i32 show);
    void addListener(Func<bool(const gui::Event&)> listener);
    void setOnLayout(Func<void()> callable);
    void setOnDraw(WatcherMaster& owner, Func<void(gui::Painter&)> draw);
    gui::RectangleSelection& selection();
    TimelineEdgeProximity edgeProximity() const;
    // The same as bits, for callers that keep them as one value: 0 with the pointer outside the
    // area, else EdgeLeft, EdgeRight, EdgeTop and EdgeBottom as they apply.
    u32 edgeZones() const;
    static constexpr u32 EdgeLeft = 1u << 0;
    static constexpr u32 EdgeRight = 1u << 8;
    static constexpr u32 EdgeTop = 1u << 16;
    static constexpr u32 EdgeBottom = 1u << 24;
    gui::Scrollbar& horizontalScrollbar() const;
    gui::Scrollbar& verticalScrollbar() const;
    gui::Custom& surface() const;
    // The view dropped this area (it is being destroyed first).
    void forgetView();
    // Puts the horizontal scrollbar in step with the view's scroll.
    void syncHorizontalScrollbar();
    void onHorizontalScrollbarChanged(float value);

    // The offset listeners: told after setVerticalOffset with notify (and every drag of the
    // vertical scrollbar); plain connections first, then owner-bound subscriptions.
    Signal<> verticalScrollSignal;

    struct Pimpl;

private:
    void draw(gui::Painter& painter);

    uniqptr<Pimpl> p_;
};
