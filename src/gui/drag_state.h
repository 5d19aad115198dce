#pragma once
// The record of one running drag (drag_drop.h). Owned by the floating copy's pointer listener:
// it ends when the copy leaves the tree.

#include "util/co/watcher.h"
#include "util/json/object.h"
#include "util/math/generic_vec.h"
#include "util/render/soft_shapes.h"
#include "util/types.h"
#include "util/uuid.h"

namespace gui {

class Custom;
class Widget;

struct DragState {
    // Spring of the floating copy: pull towards the pointer per tick, and the damping.
    static constexpr float Pull = 0.12f;
    static constexpr float Damping = 0.7f;
    // How fast the borders and the shadow fade in: fade = interpolate(FadeIn, fade, 1) per tick.
    static constexpr float FadeIn = 0.135f;

    DragState() = default;
    DragState(const DragState&) = delete;
    DragState& operator=(const DragState&) = delete;
    ~DragState();

    // One tick of the spring and the fade.
    void step();
    // The floating copy's transform: at `current`, scaled and tilted by the speed about the point
    // where the source was grabbed.
    Mat4 previewModel() const;

    // Scope of everything that lives only as long as the drag (motion, drawings, highlights).
    WatcherMaster watchers;
    // The requesting owner: when it goes away, the drag ends at the next tick.
    Shared<Watcher> owner;
    Custom* preview = nullptr;
    Weak<Widget> outline;
    Shared<void> cursorGuard;
    Vec2f startMouse{};
    Vec2f sourcePosition{};
    Vec2f grabFraction{};
    Vec2f size{};
    Vec2f velocity{};
    ojson::Object payload;
    Weak<Widget> source;
    Uuid type;
    Vec2f target{};
    Vec2f current{};
    Geometry shadow;
    float fade = 0.0f;
};

// The drag's drawings: the floating copy's transform and panel, the source's outline and the
// targets' highlights (drag_drop_draw.cpp).
void installDrawings(const Shared<DragState>& state, Widget& source);

}  // namespace gui
