// Drawing of the split: each pane inside its own clip, then the divider's decoration.

#include <numbers>

#include "gui/layout/layout_textures.h"
#include "gui/painter.h"
#include "gui/render/draw_scopes.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/split.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

constexpr const char* kGripPicture = "gui/split_resize.webp";
constexpr float kGripPictureSize = 24.0f;
constexpr float kGripThickness = 3.0f;
constexpr float kGripLength = 0.05f;
constexpr Vec2f kCentre{0.5f, 0.5f};

Vec4f withAlpha(Vec4f color, float alpha) { return {color.x, color.y, color.z, alpha}; }

}  // namespace

void Split::drawPane(Painter& painter, Widget& pane) {
    ScissorScope clip(rendererBackendOf(*this), pane, painter.currentTransform() + pane.position);
    if (!clip.visible()) return;
    PainterScope offset(painter, pane);
    pane.draw(painter);
}

void Split::draw(Painter& painter) {
    const Shared<Buffered> first = getFirst();
    const Shared<Buffered> second = getSecond();
    if (!first || !second) return;
    if (first->isVisible()) drawPane(painter, *first);
    if (second->isVisible()) drawPane(painter, *second);
    if (dividerActive()) drawDivider(painter);
    dragStepped_ = false;
}

void Split::drawDivider(Painter& painter) {
    RendererBackend* backend = rendererBackendOf(*this);
    if (!backend) return;
    const Vec2f origin = painter.currentTransform();
    ScissorScope clip(backend, ScissorRequest{this, origin.x, origin.y, dimensions.x, dimensions.y});
    if (!clip.visible()) return;

    const Shared<Buffered> second = getSecond();
    const float across = breadth();
    const Vec2f middle = origin + second->position + dividerMidOffset();
    Renderer& renderer = backend->renderer();
    const float p = hoverProgress_;
    if (!hasPicture(gripTexture_)) gripTexture_ = layoutTexture(root.get(), kGripPicture);

    if (hovering_) {
        if (hasPicture(gripTexture_)) {
            const float side = kGripPictureSize * p;
            renderer.drawTextureTintedRotated(*gripTexture_, highlightColor_, middle, {side, side}, kCentre,
                                              horizontal_ ? 0.0f : std::numbers::pi_v<float> / 2);
        }
        const Vec4f color = withAlpha(highlightColor_, p * p * p);
        const Vec2f line = horizontal_ ? Vec2f{1.0f, p * across} : Vec2f{p * across, 1.0f};
        const Vec2f grip = horizontal_ ? Vec2f{kGripThickness, kGripLength * across}
                                       : Vec2f{kGripLength * across, kGripThickness};
        renderer.drawRectRotated(color, middle, line, kCentre, 0.0f);
        renderer.drawRectRotated(color, middle, grip, kCentre, 0.0f);
        return;
    }
    if (!dividerTransformValid_ || dividerOrigin_ != origin || dividerProgress_ != p) {
        const Vec2f line = horizontal_ ? Vec2f{1.0f, p * across} : Vec2f{p * across, 1.0f};
        dividerTransform_ = Mat4::translateRotateScale(middle, line, kCentre, 0.0f);
        dividerOrigin_ = origin;
        dividerProgress_ = p;
        dividerTransformValid_ = true;
    }
    renderer.drawQuadMatrix(dividerColor_, dividerTransform_);
}

}  // namespace gui
