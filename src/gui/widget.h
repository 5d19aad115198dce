#pragma once
// gui::Widget, the base of every element of the interface, and the widget tree.
//
// A widget is owned by a shared pointer; its parent holds it in an ordered list of children and it
// refers back to the parent weakly, so dropping a subtree's last outside reference destroys it top
// down. The last child is drawn on top and sees events first. Geometry changes never lay out at
// once: they mark the widget dirty (laid out by the root's next layout pass, deepest first) and ask
// for a redraw (invalidate, which reaches the nearest widget that owns a drawing surface).
//
// Creation protocol: make the widget with its parent (makeChild below), which runs init and then
// attaches it with addChild. Everything runs on the GUI thread of the root, without locks.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/easing.h"
#include "gui/widget_type.h"
#include "util/math/generic_vec.h"
#include "util/types.h"

class WatcherMaster;
template <class... Args>
class Signal;
template <class... Args>
class SignalConnection;

namespace gui {

class Painter;
class PhysicalWindow;
class Root;
struct Event;

using EventListener = Func<bool(const Event&)>;
using EventSignal = Signal<bool(Event)>;
using EventConnection = SignalConnection<bool(Event)>;

// A widget's way to its root. The root clears the link when it dies, so a widget that outlives
// its root (held by a card, say) finds none instead of a freed root.
class RootRef {
public:
    Root* get() const { return link_ ? *link_ : nullptr; }
    Root* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class Root;
    friend class Widget;
    Shared<Root*> link_;
};

// The space the nearest ancestors with a known size leave to a widget (availableSize).
struct AvailableSpace {
    Vec2f offset;
    Vec2f size;
};

// Which of a widget's dimensions are computed rather than given.
struct ComputedAxes {
    bool width = false;
    bool height = false;
};

class Widget : public std::enable_shared_from_this<Widget> {
public:
    // Value of cachedPosition before the first draw: far outside any window.
    static constexpr float NeverDrawn = 1266679808.0f;

    // Takes the parent (may be empty) for its root and depth; does not attach to it.
    explicit Widget(const Shared<Widget>& parent);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // ---- virtual interface ----

    // The geometry line of the debug dump.
    virtual std::string debugString() const;
    // A text shown after the type name in the debug dump.
    virtual std::optional<std::string> debugText() const;
    virtual WidgetType getType() const = 0;
    // Pre-listeners, visible children from last to first, then listeners; true when handled.
    virtual bool onEvent(Event& event);
    // Background, then children.
    virtual void draw(Painter& painter);
    // Sizes from parent-relative width and height, then marks the children for the next pass.
    virtual void updateLayout();
    // Makes this widget the root's focused widget.
    virtual void focus();
    // The UI scale inherited from the nearest ancestor that holds one.
    virtual float getScale();
    // Told to the whole subtree when the widget is hidden.
    virtual void onHidden();
    // Whether a point relative to cachedPosition lies on the widget's sensitive area.
    virtual bool hitTest(Vec2f point);
    // The physical window above the widget; null when detached.
    virtual PhysicalWindow* getPhysicalWindow();
    // Told to the whole subtree; texts re-translate their keys.
    virtual void onLanguageChanged();
    // Abandons a pointer interaction in progress (pressed and hover states).
    virtual void cancelInteraction();
    // Requests a redraw of the surface that shows the widget.
    virtual void invalidate();
    // True for classes that compute their width (height) from their content.
    virtual bool autoWidth() const;
    virtual bool autoHeight() const;
    // True for classes that take their parent's size at every layout: a parent whose own size
    // changes lays them out again, as it does its computed children.
    virtual bool followsParentSize() const { return false; }
    // Called once after the widget is owned by a shared pointer, before it is attached.
    virtual void init();
    // Where addChild attaches: the widget itself, or a container's inner content widget.
    virtual Widget* getContent();

    // ---- tree ----

    // Attaches the child to getContent(). Raises std::bad_weak_ptr, changing nothing, when that
    // widget is not owned by a shared pointer. The child is not taken out of a previous parent.
    void addChild(Shared<Widget> child);
    // The same, attaching to this widget itself (containers add their inner content widget so).
    void addChildDirect(Shared<Widget> child);
    // Detaches from the parent; the widget keeps knowing its former parent until attached
    // elsewhere. Raises std::bad_weak_ptr when the widget is not shared-owned.
    void removeFromParent();
    // Releases every child and the list's storage, then invalidates.
    void clearChildren();
    // Schedules every child for removal at the next tick and empties the list at once.
    void clearChildrenDeferred();
    // Moves a child (which must be in the list) to place min(index, other children).
    void moveChildToIndex(Widget* child, u32 index);
    // Moves a child to the first place (drawn first, sees events last).
    void sendChildToBack(Widget* child);
    // Moves a child to the place right after a sibling of the same list.
    void moveChildAfter(Widget* child, Widget* sibling);
    // Moves a child to the last place (drawn on top, sees events first).
    void bringChildToFront(Widget* child);
    // Hands every child to another widget.
    void moveChildrenTo(Widget& target);
    // This widget or its nearest ancestor of the type; null when none is.
    Widget* findAncestorOfType(WidgetType type);
    bool isFlow() const { return getType() == WidgetType::Flow; }
    // The root for widgets of the main window, the physical window for the others; null when
    // detached.
    Widget* getTopWidget();
    // True while the widget waits in its window's removal queue.
    bool isScheduledForRemoval();
    bool hasFocus() const;
    // cancelInteraction here and on every descendant, parents first.
    void cancelInteractionRecursive();
    // Forgets the cached scale source and invalidation target.
    void resetCaches();
    void resetCachesRecursive();

    // ---- geometry and layout ----

    // Marks the widget dirty and invalidates when anything changes; a resize also marks the
    // parent. A value that is not a number always counts as a change.
    void setRect(Vec2f newPosition, Vec2f newDimensions);
    void setPosition(Vec2f newPosition) { setRect(newPosition, dimensions); }
    void setDimensions(Vec2f newDimensions) { setRect(position, newDimensions); }
    void copyDimensionsFrom(const Widget& other) { setDimensions(other.dimensions); }
    void matchDimensionsOf(const Weak<Widget>& other);

    // Size less the margins, 0 when negative.
    float getInnerWidth() const;
    float getInnerHeight() const;
    Vec2f getInnerSize() const { return {getInnerWidth(), getInnerHeight()}; }
    Vec2f getInnerOrigin() const { return position + Vec2f{marginLeft, marginTop}; }
    // position plus every ancestor's position (drawOffset excluded).
    Vec2f getAbsolutePosition() const;

    void setMarginLeft(float value);
    void setMarginRight(float value);
    void setMarginTop(float value);
    void setMarginBottom(float value);
    void setMargin(float value);

    // Bounds and parent-relative deltas take effect at the widget's next layout.
    void setMaxWidth(float value) { maxWidth = value; }
    void setMaxHeight(float value) { maxHeight = value; }
    void setWidthFromParent(float delta) { widthFromParent = delta; }
    void setHeightFromParent(float delta) { heightFromParent = delta; }
    void clearWidthFromParent() { widthFromParent.reset(); }
    void clearHeightFromParent() { heightFromParent.reset(); }
    // Absent when the class sizes itself on that axis.
    std::optional<float> getWidthFromParent() const;
    std::optional<float> getHeightFromParent() const;

    ComputedAxes computedAxes() const;
    bool isSizeComputed() const;
    // The widget or its nearest ancestor whose size is not computed; null when none.
    static Widget* findSizeAnchor(Widget* widget);
    // The space the nearest ancestors with a known size leave to this widget, per axis; with
    // withPosition the positions of the widget and the skipped ancestors are taken off too.
    AvailableSpace availableSize(bool withPosition) const;

    // Requests a layout of the widget; true when it entered the dirty set. Hidden widgets and
    // widgets without a root are not laid out.
    bool markDirty();
    void markChildrenDirty();
    void markComputedChildrenDirty();
    // Replaces the callable run at the start of every layout and marks the widget dirty.
    void setOnLayout(Func<void()> callable);

    // A timer on the widget's window that hands the eased progress 0..1 to the callable once
    // per tick (and interpolated at draws) for seconds × 60 ticks, ending with 1. Returns its
    // key (2137 upward, per widget). With animations disabled and force false the callable gets
    // 1 at once; a widget without a window gets the same and the key 0.
    u32 scheduleTimer(Easing easing, float seconds, Func<void(float)> callable, bool force = false);
    // Moves and/or resizes the widget from its current rectangle to the targets.
    u32 animateRect(Easing easing, std::optional<Vec2f> targetPosition, std::optional<Vec2f> targetDimensions,
                    float seconds);
    // Detaches the widget from its parent at the next tick (or after the current event).
    void scheduleRemoval();

    // ---- events ----

    // (Re)connects the connection to the listeners that run after the children.
    void addListener(EventConnection& connection, EventListener listener);
    // (Re)connects the connection to the listeners that run before the children.
    void addPreListener(EventConnection& connection, EventListener listener);
    // A listener that lives while the master lives.
    void addWatchedListener(WatcherMaster& master, EventListener listener);
    void addWatchedPreListener(WatcherMaster& master, EventListener listener);

    // ---- drawing, background, visibility ----

    void drawBackground(Painter& painter);
    void drawChildren(Painter& painter);

    void setBackgroundColor(Vec4f color);
    void setBackgroundColorRgb(Vec3f color) { setBackgroundColor({color.x, color.y, color.z, 1.0f}); }
    void setBackgroundColorByName(std::string_view themeName);
    Vec4f getBackgroundColor() const { return backgroundColor; }
    void setBackgroundRadius(u8 radius) { backgroundRadius = radius; }
    // (left edge out, widen both sides, top edge out, heighten both sides); callers pass pairs.
    void setBackgroundPadding(Vec4f padding) { backgroundPadding = padding; }
    void setTranslucent(bool value) { translucent = value; }
    void setDrawOffset(Vec2f offset);

    void setVisible(bool value);
    bool isVisible() const { return visible; }

    // Marks a layout element as new: a small "new" picture kept in the widget's top-right corner,
    // over its content (the name of the layout attribute is not used).
    static void addNewBadge(Widget& widget, std::string_view name);

    // ---- debug dump (standard error unless told otherwise) ----

    static void dumpTree(Widget& widget, unsigned level, std::FILE* out = stderr);
    void dumpWidgetUnderMouse(std::FILE* out = stderr);

    // ---- members ----

    RootRef root;
    std::vector<Shared<Widget>> children;
    std::optional<float> maxWidth;
    std::optional<float> maxHeight;
    // Shift of the widget and its subtree when drawn, without layout.
    Vec2f drawOffset{};
    u8 backgroundRadius = 8;
    Vec4f backgroundColor{};
    Vec4f backgroundPadding{};
    // The area behind the background is blurred first.
    bool translucent = false;
    // Cache: the scale value of the nearest ancestor that has one (the root owns the value).
    Shared<float> scaleSource;
    // Cache: the widget that receives this widget's invalidations.
    Weak<Widget> invalidateTarget;
    // Top-left corner relative to the parent's origin, layout units.
    Vec2f position{};
    // Absolute position recorded at the last draw.
    Vec2f cachedPosition{NeverDrawn, NeverDrawn};
    Vec2f dimensions{};
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
    // Distance from the root, fixed at construction; orders the layout passes.
    u16 depth = 0;
    // Cleared by clipping classes when their area was clipped away at the last draw; children
    // then see no events.
    bool clipVisible = true;
    // The widget sits in its root's dirty set (kept by markDirty and the root; read only).
    bool dirty = false;
    bool visible = true;
    std::optional<float> widthFromParent;
    std::optional<float> heightFromParent;
    Func<void()> onLayout;
    uniqptr<EventSignal> preEvents;
    uniqptr<EventSignal> events;
    Weak<Widget> parent;

private:
    friend class Root;
    void attach(Widget& target, Shared<Widget> child);

    // The widget's place in its root's dirty list while `dirty` is set.
    u32 dirtySlot_ = 0;
};

// The creation protocol: makes T with the parent, runs its init, attaches it with addChild and
// returns it. Raises std::bad_weak_ptr when the parent is not owned by a shared pointer.
template <class T, class... Args>
Shared<T> makeChild(Widget& parent, Args&&... args) {
    Shared<Widget> parentRef = parent.shared_from_this();
    auto widget = std::make_shared<T>(parentRef, std::forward<Args>(args)...);
    widget->init();
    parent.addChild(widget);
    return widget;
}

// markDirty through a weak reference; false when it is empty or expired.
bool markDirtyWeak(const Weak<Widget>& widget);

// updateLayout on the widget, then on every descendant, parents before children.
void updateLayoutRecursive(Widget& widget);

// invalidate on every descendant (the widget itself excluded), children before their parents.
void invalidateDescendants(Widget& widget);

// Each component on the pixel grid of the scale: round(v × scale) / scale, halves away from zero.
float snapToPixels(float value, float scale);
Vec2f snapToPixels(Vec2f value, float scale);

}  // namespace gui
