#include "assembling/strip/strip_transition.h"

#include <algorithm>

#include <fmt/format.h>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip.h"
#include "cards/timeline/timeline.h"
#include "util/image/load.h"
#include "util/json/json.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/asset_manager.h"

namespace assembling {

namespace {

constexpr std::size_t MaxImagePathLength = 63;

Shared<Texture> loadTexture(visual::AssetManager* assets, const std::string& path) {
    if (!assets) return nullptr;
    return assets->textureCache().get(ImageSource{path, false}, TextureFilter::Linear, false, 0);
}

}  // namespace

std::string_view transitionModeName(i32 mode) {
    switch (mode) {
        case static_cast<i32>(TransitionMode::image): return "image";
        case static_cast<i32>(TransitionMode::fade): return "fade";
        default: return {};
    }
}

Optional<TransitionMode> transitionModeFromName(std::string_view name) {
    if (name == "image") return TransitionMode::image;
    if (name == "fade") return TransitionMode::fade;
    return {};
}

void StripTransition::toJson(ojson::Object& out) const {
    out.setFloat("duration", duration);
    out.setString("mode", transitionModeName(mode));
    if (!image_name.empty()) out.setString("image_name", image_name);
}

bool StripTransition::fromJson(const ojson::Object& in) {
    const ojson::Number* number = in.tryGetNumber("duration");
    if (!number) return false;
    duration = static_cast<float>(number->toDouble());
    std::string text;
    if (!in.readString("mode", text)) return false;
    if (Optional<TransitionMode> named = transitionModeFromName(text)) mode = static_cast<i32>(*named);
    if (in.readString("image_name", text)) setImageName(text);
    enabled = true;
    return true;
}

void StripTransition::setImageName(std::string_view name) {
    image_name = name;
    cached_image.reset();
}

std::string StripTransition::imagePath(std::string_view name) {
    std::string path = fmt::format("transitions/{}.webp", name);
    if (path.size() > MaxImagePathLength) path.resize(MaxImagePathLength);
    return path;
}

Shared<Texture> StripTransition::image(visual::AssetManager* assets) {
    if (mode != static_cast<i32>(TransitionMode::image)) return nullptr;
    if (!cached_image) cached_image = loadTexture(assets, imagePath(image_name));
    return cached_image;
}

Shared<Texture> StripTransition::icon(visual::AssetManager* assets) {
    if (mode == static_cast<i32>(TransitionMode::image)) return image(assets);
    if (mode == static_cast<i32>(TransitionMode::fade)) return loadTexture(assets, std::string(TransitionFadeIcon));
    return nullptr;
}

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

TransitionState transitionStateAt(const StripTransition& in, const StripTransition& out, float elapsed, float length,
                                  const StripTransition** inEffect) {
    TransitionState state;
    const StripTransition* effect = nullptr;
    float f = 1.0f;
    if (in.enabled) {
        state.active = true;
        if (elapsed < in.duration) {
            f = smoothstep(0.0f, in.duration, elapsed);
            effect = &in;
        }
        state.amount = 1.0f - std::min(f, 1.0f);
    }
    if (out.enabled) {
        state.active = true;
        if (elapsed > length - out.duration) {
            const float g = smoothstep(length - out.duration, length, elapsed);
            state.amount = 1.0f - std::min(f, 1.0f - g);
            effect = &out;
        } else {
            state.amount = 1.0f - std::min(f, 1.0f);
        }
    }
    if (effect) state.type = effect->mode == static_cast<i32>(TransitionMode::fade) ? 2 : 1;
    if (inEffect) *inEffect = effect;
    return state;
}

void applyTransitionToRow(Manager& manager, u32 row, const StripTransition& transition, bool incoming) {
    Timeline& timeline = manager.timeline();
    for (std::size_t i = 0; i < manager.stripCount(); ++i) {
        const Shared<Strip>& strip = manager.stripAt(i);
        const TimelineEntity* entity = strip->timelineEntity();
        if (!entity || !entity->track || timeline.trackIndex(entity->track) != row) continue;
        if (!timeline.contains(entity)) continue;
        StripTransition& target = incoming ? strip->transition_in : strip->transition_out;
        target.enabled = transition.enabled;
        target.duration = transition.duration;
        target.mode = transition.mode;
        target.image_name = transition.image_name;
        target.cached_image = transition.cached_image;
    }
}

}  // namespace assembling
