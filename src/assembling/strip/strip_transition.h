#pragma once
// assembling::StripTransition: how a strip's picture appears at its start or disappears at its
// end, as a fade or shaped by one of the transition images ("transitions/<name>.webp"), and the
// state the drawing strips hand to their shaders at a frame.

#include <array>
#include <string>
#include <string_view>

#include "util/optional.h"
#include "util/types.h"

class Texture;
namespace ojson {
class Object;
}
namespace visual {
class AssetManager;
}

namespace assembling {

class Manager;

enum class TransitionMode : i32 { image = 0, fade = 1 };

// "image" or "fade"; empty for any other value.
std::string_view transitionModeName(i32 mode);
Optional<TransitionMode> transitionModeFromName(std::string_view name);

// The transition images offered to the user, in the order the transition window shows them.
inline constexpr std::array<std::string_view, 31> TRANSITION_IMAGES{
    "slide_left",   "slide_top",    "slide_right",   "slide_bottom", "circle",     "circle2",    "conical_sym",
    "conical_sym2", "conical_asym", "conical_asym2", "rectangle",    "rectangle2", "spiral_big", "spiral_medium",
    "spiral_small", "star",         "star2",         "wave",         "wave2",      "wave3",      "wave4",
    "dots",         "pixels",       "pixels2",       "supernova",    "supernova2", "cross",      "cross2",
    "radial",       "grid",         "zigzag"};
// The fade's preview icon.
inline constexpr std::string_view TransitionFadeIcon = "transitions/vis_fade.webp";

struct StripTransition {
    // "duration", "mode" and, when set, "image_name".
    void toJson(ojson::Object& out) const;
    // Needs "duration" (taken even when the mode is missing) and "mode"; an unknown mode name
    // keeps the mode. Enables the transition on success.
    bool fromJson(const ojson::Object& in);
    void setImageName(std::string_view name);
    // The image of an image transition, loaded once through the assets' texture cache; empty in
    // fade mode, without assets or for a missing image.
    Shared<Texture> image(visual::AssetManager* assets);
    // The image, or the fade's icon in fade mode.
    Shared<Texture> icon(visual::AssetManager* assets);
    // "transitions/<name>.webp", cut to 63 characters.
    static std::string imagePath(std::string_view name);

    bool enabled = false;
    float duration = 1.0f;
    i32 mode = static_cast<i32>(TransitionMode::image);
    std::string image_name = "slide_left";
    Shared<Texture> cached_image;
};

struct TransitionState {
    // At least one of the strip's transitions is enabled.
    bool active = false;
    // 1 fully hidden, 0 fully visible.
    float amount = 0.0f;
    Shared<Texture> image;
    // 0 none in effect, 1 image, 2 fade: the shaders' "TRANSITION_TYPE".
    i32 type = 0;
};

// The clamped Hermite step.
float smoothstep(float a, float b, float x);

// The state at `elapsed` seconds into a strip `length` seconds long, without the image: the
// transition in effect, if any, goes to `inEffect` (its image is the caller's to load).
TransitionState transitionStateAt(const StripTransition& in, const StripTransition& out, float elapsed, float length,
                                  const StripTransition** inEffect);

// Copies the transition into the incoming or outgoing transition of every strip on the row.
void applyTransitionToRow(Manager& manager, u32 row, const StripTransition& transition, bool incoming);

}  // namespace assembling
