#include "visual/point_editor.h"

#include "util/math/mat4.h"
#include "util/math/vec.h"
#include "util/render/renderer.h"
#include "util/render/state_guard.h"
#include "util/render/texture.h"
#include "visual/asset_manager.h"
#include "visual/sprite_drawer.h"

namespace visual {

PointEditor::PointEditor() = default;
PointEditor::~PointEditor() = default;

void PointEditor::setPoints(GenericVec::Vec2<float>* points, u64 count) {
    points_ = points;
    count_ = count;
}

void PointEditor::setTexture(Shared<Texture> texture) { texture_ = std::move(texture); }

Shared<Texture> PointEditor::texture(AssetManager& assets) const {
    return texture_ ? texture_ : assets.selectableTexture();
}

bool PointEditor::nearestPoint(GenericVec::Vec2<float> position, float& distance, u64& index) const {
    if (!points_ || count_ == 0) return false;
    for (u64 i = 0; i < count_; ++i) {
        const float d = vec::distance2(origin_ + points_[i], position);
        if (i == 0 || d < distance) {
            distance = d;
            index = i;
        }
    }
    return true;
}

bool PointEditor::onPress(GenericVec::Vec2<float> position, u64* index) {
    float distance = 0;
    u64 nearest = 0;
    if (!nearestPoint(position, distance, nearest) || distance >= pickRadius()) return false;
    dragging_ = true;
    dragIndex_ = nearest;
    if (index) *index = nearest;
    store(nearest, position);
    return true;
}

bool PointEditor::onMove(GenericVec::Vec2<float> position, u64* index) {
    if (!points_) return false;
    hovering_ = false;
    float distance = 0;
    u64 nearest = 0;
    if (nearestPoint(position, distance, nearest) && distance < pickRadius()) {
        hovering_ = true;
        hoverIndex_ = nearest;
    }
    if (!dragging_) return false;
    store(dragIndex_, position);
    if (index) *index = dragIndex_;
    return true;
}

bool PointEditor::onRelease(GenericVec::Vec2<float> position, u64* index) {
    if (!points_ || !dragging_) return false;
    store(dragIndex_, position);
    dragging_ = false;
    if (index) *index = dragIndex_;
    return true;
}

void PointEditor::dragTo(GenericVec::Vec2<float> position) {
    if (points_ && dragging_) store(dragIndex_, position);
}

Optional<u64> PointEditor::hoveredIndex() const {
    if (hovering_) return hoverIndex_;
    return {};
}

void PointEditor::draw(SpriteDrawer& sprites, AssetManager& assets) const {
    if (!points_) return;
    StateGuard depth = assets.renderer().pushDepthTest(false);
    const auto at = [&](u64 i) { return Vec3f{origin_.x + points_[i].x, 0, origin_.y + points_[i].y}; };
    const Shared<Texture> shine = assets.shineTexture();
    const Shared<Texture> handle = texture(assets);
    for (u64 i = 0; i < count_; ++i) sprites.drawSprite(*shine, {1, 1, 1, 0.15f}, at(i), {3 * size_, 3 * size_});
    if (hovering_ && hoverIndex_ < count_)
        sprites.drawSprite(*handle, {0.4f, 0.4f, 1.0f, 0.7f}, at(hoverIndex_), {1.4f * size_, 1.4f * size_});
    for (u64 i = 0; i < count_; ++i)
        sprites.drawSprite(*handle, {color_.x, color_.y, color_.z, 0.9f}, at(i), {0.6f * size_, 0.6f * size_});
}

void PointEditor::draw3D(AssetManager& assets) const {
    if (!points_) return;
    StateGuard depth = assets.renderer().pushDepthTest(false);
    ColorAssetProgram& program = assets.program3dColored();
    program.program.use();
    program.program.setUniformVec4(program.color, {1, 1, 1, 1});
    const Shared<Texture> shine = assets.shineTexture();
    const Shared<Texture> handle = texture(assets);
    const auto quad = [&](const Texture& texture, float x, float y, float z, float scale) {
        texture.bind(0);
        Mat4 model = Mat4::identity();
        Mat4::translate(model, Vec3f{x, y, z});
        Mat4::scale(model, Vec3f{scale, scale, scale});
        Mat4::translate(model, Vec3f{-0.5f, 0, -0.5f});
        program.program.setUniformMat4(model);
        assets.drawUnitQuad();
    };
    for (u64 i = 0; i < count_; ++i) {
        const float x = origin_.x + points_[i].x, z = origin_.y + points_[i].y;
        quad(*shine, x, 0, z, 2.3f * size_);
        quad(*handle, x, 0.01f, z, (hovering_ && i == hoverIndex_ ? 1.8f : 1.5f) * size_);
    }
}

}  // namespace visual
