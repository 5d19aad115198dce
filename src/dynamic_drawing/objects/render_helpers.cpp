#include "dynamic_drawing/objects/render_helpers.h"

#include <algorithm>

#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/document/player_position.h"
#include "dynamic_drawing/objects/object.h"
#include "visual/camera_pose.h"

namespace dynamic_drawing {

FadeFactors fadeFactors(const Object& object, bool animate, float time) {
    if (!animate || !object.animate()) return {};
    const ObjectTimeRange& range = object.timeRange();
    FadeFactors factors;
    const float inDuration = object.animationInDuration();
    const float outDuration = object.animationOutDuration();
    // A zero duration is a cut: fully in (or out) at once.
    const float a = inDuration > 0 ? std::clamp((time - range.start) / inDuration, 0.0f, 1.0f)
                                   : (time >= range.start ? 1.0f : 0.0f);
    const float c = outDuration > 0 ? std::clamp((range.end - time) / outDuration, 0.0f, 1.0f)
                                    : (time < range.end ? 1.0f : 0.0f);
    factors.in = 1.0f - (1.0f - a) * (1.0f - a) * (1.0f - a);
    factors.out = c * c * c;
    return factors;
}

FadeFactors fadeFactors(const Object& object, const RenderContext& context) {
    return fadeFactors(object, context.animate, context.time);
}

Optional<Vec3f> anchorWorldPoint(const Object& object, i32 videoFrame, Optional<Vec3f> override,
                                 Optional<Vec3f> fallback, float heightFactor, float pitchModeBlend) {
    heightFactor *= 1.0f - pitchModeBlend;
    Player* player = object.currentFollowedPlayer();
    if (!player) return override ? override : fallback;
    if (override) return override;
    PlayerPosition at;
    if (!player->positionAt(videoFrame, at, false)) return fallback;
    return Vec3f{at.world.x, at.world.y + at.height * heightFactor, at.world.z};
}

Optional<Vec2f> anchorScreenPoint(const Object& object, const RenderContext& context, Optional<Vec3f> override,
                                  Optional<Vec3f> fallback, float heightFactor) {
    const Optional<Vec3f> world = anchorWorldPoint(object, context.videoFrame, override, fallback, heightFactor,
                                                   context.pitchModeBlend);
    if (!world) return {};
    return context.camera.worldToScreenIfVisible(false, *world);
}

std::vector<std::pair<std::size_t, std::size_t>> measuredSegments(std::size_t pointCount, bool closed) {
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    if (pointCount == 0) return segments;
    if (pointCount == 1) return {{0, 0}};
    const std::size_t count = closed ? pointCount : pointCount - 1;
    for (std::size_t i = 0; i < count; ++i) segments.emplace_back(i, (i + 1) % pointCount);
    return segments;
}

}  // namespace dynamic_drawing
