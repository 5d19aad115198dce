#include "visual/arrow_style_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gui/color/color_selector.h"
#include "gui/layout/layout_textures.h"
#include "gui/layout/xml_layout.h"
#include "gui/layout_enums.h"
#include "gui/root.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/drag_binding.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "visual/stroke_renderer.h"
#include "visual/stroke_style_rows.h"

namespace visual {

namespace {

constexpr float PanelSpacing = 8.0f;
constexpr float CheckBoxSide = 24.0f;

// The preview arrow, in the preview's space: x from 0 to 96/140, y from 0 to 1 (the image shows y = 0 at
// its top, so the arrow rises from the bottom left).
const std::vector<Vec2f> PreviewPoints{{0.15f, 0.95f}, {0.15f, 0.5f}, {0.45f, 0.5f}, {0.45f, 0.2f}};

// What every control's callback shares: the caller's change callback, the preview and where it
// shows, and the caller's observables.
struct PreviewRefresh {
    Func<void()> onChange;
    Weak<gui::Image> image;
    Shared<ArrowStylePreview> preview;
    ArrowStyleParams params;

    // The image refers to the preview's framebuffer without owning it: it shows nothing once the
    // last control holding the preview is gone.
    ~PreviewRefresh() {
        if (Shared<gui::Image> shown = image.lock()) shown->setFramebuffer(nullptr);
    }

    void operator()() {
        if (onChange) onChange();
        StrokeStyle& style = preview->style;
        StrokeParams stroke = style.stroke();
        stroke.style = params.trailStyle ? params.trailStyle->value : TrailStyle::solid;
        style.setStroke(stroke);
        ArrowheadParams head = style.arrowhead();
        head.visible = params.arrowheadVisible ? params.arrowheadVisible->value : params.arrowheadDefault;
        head.type = params.arrowheadType ? params.arrowheadType->value : ArrowheadType::arrow;
        style.setArrowhead(head);
        redraw();
    }

    void redraw() {
        Shared<gui::Image> shown = image.lock();
        Renderer* renderer = Renderer::instance();
        if (!shown || !renderer || !preview->framebuffer) return;
        const float scale = shown->getScale();
        const u32 width = static_cast<u32>(std::lround(ArrowStylePreviewSize.x * scale));
        const u32 height = static_cast<u32>(std::lround(ArrowStylePreviewSize.y * scale));
        Framebuffer& target = *preview->framebuffer;
        target.resize({width, height}, FramebufferFormat::Rgba, 2, false, false);
        if (!target.isCreated()) return;
        {
            const StateGuard bound = renderer->pushFramebufferAndClear(target, true, false, {0, 0, 0, 0});
            const StateGuard viewport = renderer->pushViewport(0, 0, static_cast<i32>(width), static_cast<i32>(height));
            const StateGuard blend = renderer->pushBlendAlpha();
            renderer->pushMatrix(Mat4::ortho(0, ArrowStylePreviewSize.x / ArrowStylePreviewSize.y, 0, 1));
            const Mat4 identity = Mat4::identity();
            const auto opaque = [](Vec3f c) { return Vec4f{c.x, c.y, c.z, 1.0f}; };
            StrokeDrawParams draw;
            draw.program = &renderer->colorProgram;
            draw.colorUniform = &renderer->colorProgramColor;
            draw.matrix = &identity;
            draw.mode = StrokeMode2D;
            draw.color = opaque(params.fill->value);
            draw.borderWidth = params.borderWidth->value;
            draw.borderColor = opaque(params.borderColor->value);
            StrokeRenderer::draw(preview->mesh, draw);
            renderer->popMatrix();
        }
        target.bindTexture(0, true);
        shown->setFramebuffer(&target, 2);
    }
};

}  // namespace

ArrowStylePreview::ArrowStylePreview(Renderer* renderer) : mesh(style) {
    if (renderer) framebuffer = std::make_unique<Framebuffer>(*renderer, true, true);
    StrokeParams stroke;
    stroke.curved = true;
    stroke.width = 0.03f;
    style.setStroke(stroke);
    ArrowheadParams head;
    head.visible = true;
    head.inset = 0;
    head.width = 0.5f;
    head.type = ArrowheadType::arrow;
    style.setArrowhead(head);
    style.setChangeCount(1);
    PathGeometry::setPoints(style, PreviewPoints);
}

ArrowStylePreview::~ArrowStylePreview() = default;

void buildArrowStylePanel(WatcherMaster& owner, gui::Flow& container, ArrowStyleParams& params) {
    gui::XmlLayout layout = gui::loadLayout(container, ArrowStyleLayout);
    container.setDirection(gui::FlowDirection::Down);
    container.setSpacing(PanelSpacing);

    auto preview = std::make_shared<ArrowStylePreview>(Renderer::instance());

    Shared<gui::ColorSelector> fill = layout.get<gui::ColorSelector>("cs_fill");
    Shared<gui::ColorSelector> borders = layout.get<gui::ColorSelector>("cs_borders");
    Shared<gui::Drag> borderWidth = layout.get<gui::Drag>("drag_borders");
    Shared<gui::Image> image = layout.get<gui::Image>("image_preview");
    Shared<gui::Text> bordersLabel1 = layout.get<gui::Text>("text_borders1");
    Shared<gui::Text> bordersLabel2 = layout.get<gui::Text>("text_borders2");

    auto refresh = std::make_shared<PreviewRefresh>();
    refresh->params.fill = params.fill;
    refresh->params.borderColor = params.borderColor;
    refresh->params.borderWidth = params.borderWidth;
    refresh->params.trailStyle = params.trailStyle;
    refresh->params.arrowheadVisible = params.arrowheadVisible;
    refresh->params.arrowheadType = params.arrowheadType;
    refresh->params.showBorders = params.showBorders;
    refresh->params.arrowheadDefault = params.arrowheadDefault;
    refresh->onChange = std::move(params.onChange);
    refresh->image = image;
    refresh->preview = preview;

    if (!params.showBorders) {
        borderWidth->setVisible(false);
        borders->setVisible(false);
        bordersLabel1->setVisible(false);
        bordersLabel2->setVisible(false);
    }

    gui::bindColorSelector(*fill, owner, *params.fill, [refresh](Vec3f) { (*refresh)(); });
    gui::bindColorSelector(*borders, owner, *params.borderColor, [refresh](Vec3f) { (*refresh)(); });
    gui::bindDragFloat(*borderWidth, owner, *params.borderWidth, [refresh](float) { (*refresh)(); });
    (*refresh)();

    if (params.trailStyle)
        buildTrailStylePanel(owner, container, *params.trailStyle, [refresh](TrailStyle) { (*refresh)(); });
    if (params.arrowheadVisible) {
        Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(container);
        box->setTranslation("OBJECT_SETTINGS.ARROW.ARROWHEAD");
        box->setIcon(gui::layoutTexture(container.root.get(), "icons/arrow_head_type_arrow.webp"));
        box->setDimensions({CheckBoxSide, CheckBoxSide});
        gui::bindCheckBox(*box, owner, *params.arrowheadVisible, [refresh](bool) { (*refresh)(); });
    }
    if (params.arrowheadType) {
        Func<void(ArrowheadType)> onSelect = [refresh](ArrowheadType) { (*refresh)(); };
        buildArrowheadTypePanel(owner, container, {params.arrowheadType, &onSelect, false});
    }
}

}  // namespace visual
