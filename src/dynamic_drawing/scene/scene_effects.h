#pragma once
// The scene's particle effects: a smoke puff drifting and fading, a burst of electric sparks,
// and a smoke cylinder that falls onto a spot and bursts into puffs. Each advances by one clip
// frame (the context's frameStep) per draw, so it plays in clip time.

#include <vector>

#include "dynamic_drawing/scene/scene_effect.h"
#include "util/types.h"

namespace dynamic_drawing {

class Object;

class SmokePuffEffect final : public SceneEffect {
public:
    explicit SmokePuffEffect(Vec3f position);
    void draw(RenderContext& context) override;

    Vec3f velocity{0, 0, 0};  // metres per frame
    float life = 1.0f;
    float decayVariance = 0.0f;  // 0 decays fastest, 1 slowest
    bool additive = false;
};

class ElectricityEffect final : public SceneEffect {
public:
    static constexpr std::size_t kPointCount = 48;

    explicit ElectricityEffect(Vec3f position);
    void draw(RenderContext& context) override;

    float life = 1.0f;
    // Offsets from the position along a random zig-zag, above the ground.
    std::vector<Vec3f> points;
};

class SmokeCylinderEffect final : public SceneEffect {
public:
    static constexpr int kBurstPuffs = 60;
    static constexpr float kFallHeight = 35.0f;

    // `followed` may be empty; while it lives and is a world object the cylinder follows it.
    SmokeCylinderEffect(const Shared<Object>& followed, Vec3f position, float duration);
    void draw(RenderContext& context) override;

    float duration;  // seconds of the fall
    float progress = 0.0f;
    float fade = 0.0f;
    bool burst = false;
    Weak<Object> followed;
};

}  // namespace dynamic_drawing
