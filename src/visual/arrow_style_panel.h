#pragma once
// visual::buildArrowStylePanel: the controls that style a stroked path (fill colour, border colour
// and width, and optionally the trail style, the arrowhead switch and the arrowhead type) with a
// small live preview of an arrow drawn with them. It edits the caller's observables and reports
// every change through one callback, which building calls once.

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"
#include "visual/path_mesh.h"
#include "visual/stroke_style.h"

class Framebuffer;
class Renderer;

namespace gui {
class Flow;
class LayoutContracts;
}  // namespace gui

namespace visual {

inline constexpr const char* ArrowStyleLayout = "layouts/arrow_style.xml";
// The preview's size in points; the framebuffer is this times the widget's scale.
inline constexpr Vec2f ArrowStylePreviewSize{96.0f, 140.0f};

// What to edit; the observables are the caller's and outlive the owner.
struct ArrowStyleParams {
    Observable<Vec3f>* fill = nullptr;
    Observable<Vec3f>* borderColor = nullptr;
    Observable<float>* borderWidth = nullptr;
    // Moved out by the panel.
    Func<void()> onChange;
    // Null: no trail style row.
    Observable<TrailStyle>* trailStyle = nullptr;
    // Null: no arrowhead check box; the preview uses arrowheadDefault.
    Observable<bool>* arrowheadVisible = nullptr;
    // Null: no arrowhead type row.
    Observable<ArrowheadType>* arrowheadType = nullptr;
    // False hides the border controls.
    bool showBorders = true;
    bool arrowheadDefault = true;
};

// The arrow the preview draws, shared by the panel's callbacks. Destroyed in the order mesh, point
// list, framebuffer.
struct ArrowStylePreview {
    // Without a renderer (headless) nothing is drawn.
    explicit ArrowStylePreview(Renderer* renderer);
    ~ArrowStylePreview();

    uniqptr<Framebuffer> framebuffer;
    StrokeStyle style;
    PathMesh mesh;
};

// Builds into `container`, which must be owned by a shared pointer. Raises "Cannot fetch element
// {}" when the layout lacks one of its widgets.
void buildArrowStylePanel(WatcherMaster& owner, gui::Flow& container, ArrowStyleParams& params);

}  // namespace visual
