#include "gui/components/goal_view.h"

#include "gui/layout/layout_textures.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

constexpr const char* kGoalPicture = "icons/tagging_location/goal.webp";
// The tagging location icon of kind 1.
constexpr const char* kCirclePicture = "icons/tagging_location/circle_outline.webp";
constexpr const char* kCrossPicture = "icons/x.webp";

bool insideMouth(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

GoalView::GoalView(const Shared<Widget>& parent) : Widget(parent) { goalImage = layoutTexture(root.get(), kGoalPicture); }

GoalView::~GoalView() = default;

void GoalView::clear() {
    colors.clear();
    groups.clear();
}

void GoalView::addGroup(std::vector<GoalPoint> points, Vec4f color) {
    groups.push_back(std::move(points));
    colors.push_back(color);
}

void GoalView::fitPicture(Vec2f origin, float aspect) {
    const float w = dimensions.x;
    const float h = dimensions.y;
    imageOrigin = origin;
    if (w / h > aspect) {
        imageSize = {h * aspect, h};
        imageOrigin.x += (w - h * aspect) * 0.5f;
    } else {
        imageSize = {w, w / aspect};
        imageOrigin.y += h - w / aspect;
    }
}

void GoalView::draw(Painter& painter) {
    RendererBackend* backend = rendererBackendOf(*this);
    Root* r = root.get();
    if (backend && r && hasPicture(goalImage)) {
        fitPicture(painter.currentTransform(), goalImage->aspect());
        backend->renderer().drawTextureTinted(*goalImage, tint, imageOrigin, imageSize);
        for (std::size_t i = 0; i < groups.size() && i < colors.size(); ++i) {
            for (const GoalPoint& point : groups[i]) {
                drawGoalMarker(*r, point, imageOrigin, imageSize.x, colors[i], imageSize.x / 27.0f);
            }
        }
    }
    Widget::draw(painter);
}

Vec2f goalMarkerCentre(GoalPoint point, Vec2f origin, float scale) {
    const float u = GoalLeftPost + (GoalRightPost - GoalLeftPost) * point.x;
    const float v = GoalCrossbar + (GoalGroundLine - GoalCrossbar) * point.y;
    return origin + Vec2f{u, v} * scale;
}

void drawGoalMarker(Root& root, GoalPoint point, Vec2f origin, float scale, Vec4f color, float size) {
    const Shared<Texture> circle = layoutTexture(&root, kCirclePicture);
    const Shared<Texture> cross = layoutTexture(&root, kCrossPicture);
    auto* backend = dynamic_cast<RendererBackend*>(root.drawBackend());
    if (!backend || !hasPicture(circle) || !hasPicture(cross)) return;
    const Vec2f centre = goalMarkerCentre(point, origin, scale);
    const Texture& picture = point.cross ? *cross : *circle;
    backend->renderer().drawTextureTinted(picture, color, centre - Vec2f{size, size} * 0.5f, {size, size});
}

Vec4f tagLocationMarkerColor(GoalPoint point) {
    if (!insideMouth(point.x) || !insideMouth(point.y)) return {1.0f, 0.2f, 0.2f, 1.0f};
    return point.cross ? Vec4f{1.0f, 1.0f, 0.0f, 1.0f} : Vec4f{0.2f, 1.0f, 0.2f, 1.0f};
}

void drawTagLocationMarker(Root& root, GoalPoint point, Vec2f origin, float scale) {
    drawGoalMarker(root, point, origin, scale, tagLocationMarkerColor(point), scale / 9.0f);
}

}  // namespace gui
