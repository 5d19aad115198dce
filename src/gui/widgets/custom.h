#pragma once
// gui::Custom: a plain container whose drawing its owner supplies. It draws its background and
// children like any widget, and the owner may paint before the children, after them, and place
// the whole drawing under a transform of its choosing. It can also watch its first child and ask
// its parent for a layout whenever that child changes size. Events are handled as by the base.
//
// Each callable is kept with a Watcher of the WatcherMaster it was registered with and runs only
// while that owner lives, so an owner that goes away silences it without touching the widget.

#include "gui/painter.h"
#include "gui/render/render_target.h"
#include "gui/widget.h"
#include "util/co/watcher.h"
#include "util/math/mat4.h"

namespace gui {

class Custom : public Widget {
public:
    static constexpr WidgetType Kind = WidgetType::Custom;

    using DrawCallable = Func<void(Painter&)>;
    using TransformCallable = Func<Mat4(Painter&, const RenderTarget&)>;

    explicit Custom(const Shared<Widget>& parent);
    ~Custom() override;

    WidgetType getType() const override { return Kind; }
    // Under the transform: the background callable, the base drawing, the draw callable.
    void draw(Painter& painter) override;
    // The base layout, then the first child's size watch.
    void updateLayout() override;

    // Each replaces the slot's callable and watcher; none marks dirty or invalidates.
    void setOnDraw(WatcherMaster& owner, DrawCallable callable);
    void setOnDrawBackground(WatcherMaster& owner, DrawCallable callable);
    // Called only while the root has a current render target; the matrix is pushed around the
    // whole drawing.
    void setOnTransform(WatcherMaster& owner, TransformCallable callable);
    // From now on a size change of the first child asks the parent for a layout.
    void trackChildSize();

private:
    template <class Fn>
    struct Slot {
        Shared<Watcher> watcher;
        Shared<Fn> callable;
        bool live() const { return callable && *callable && watcher && watcher->isValid(); }
    };

    Slot<DrawCallable> draw_;
    Slot<DrawCallable> background_;
    Slot<TransformCallable> transform_;
    Vec2f watchedChildSize_{};
    bool watchChildSize_ = false;
};

}  // namespace gui
