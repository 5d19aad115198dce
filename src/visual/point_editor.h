#pragma once
// The control points of drawing and player-layout objects: finds the point under the cursor,
// drags it while the button is held, tracks the hovered point and draws the handles. It works on
// the owner's array (not owned, not copied); positions are ground positions (x, z) and a point's
// position is origin + the stored point.

#include <cstddef>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

class Texture;

namespace visual {

class AssetManager;
class SpriteDrawer;

class PointEditor {
public:
    PointEditor();
    ~PointEditor();

    // The owner keeps the array alive and the count accurate while bound, and binds again after
    // changing its array.
    void setPoints(GenericVec::Vec2<float>* points, u64 count);
    void setOrigin(GenericVec::Vec2<float> origin) { origin_ = origin; }
    GenericVec::Vec2<float> origin() const { return origin_; }
    void setColor(GenericVec::Vec3<float> color) { color_ = color; }
    void setSize(float size) { size_ = size; }
    void setTexture(Shared<Texture> texture);

    float pickRadius() const { return 1.1f * size_; }
    // The own handle texture, else the asset manager's selectable icon.
    Shared<Texture> texture(AssetManager& assets) const;

    // False without points; the lowest index wins a tie.
    bool nearestPoint(GenericVec::Vec2<float> position, float& distance, u64& index) const;

    bool onPress(GenericVec::Vec2<float> position, u64* index);
    bool onMove(GenericVec::Vec2<float> position, u64* index);
    bool onRelease(GenericVec::Vec2<float> position, u64* index);
    void dragTo(GenericVec::Vec2<float> position);
    void cancelDrag() { dragging_ = false; }
    bool isDragging() const { return dragging_; }
    Optional<u64> hoveredIndex() const;

    // Handles of a drawing object: sprites at (x, 0, z), depth test off.
    void draw(SpriteDrawer& sprites, AssetManager& assets) const;
    // Handles of a player-layout object: quads lying on the ground, depth test off; the camera
    // block is the caller's.
    void draw3D(AssetManager& assets) const;

private:
    void store(u64 index, GenericVec::Vec2<float> position) { points_[index] = position - origin_; }

    GenericVec::Vec2<float> origin_{0, 0};
    GenericVec::Vec3<float> color_{1, 1, 1};
    float size_ = 1.0f;
    GenericVec::Vec2<float>* points_ = nullptr;
    u64 count_ = 0;
    bool dragging_ = false;
    u64 dragIndex_ = 0;
    bool hovering_ = false;
    u64 hoverIndex_ = 0;
    Shared<Texture> texture_;
};

}  // namespace visual
