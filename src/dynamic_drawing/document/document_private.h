#pragma once
// The private part of dynamic_drawing::DrawingDocument, shared by its source files.

#include <set>
#include <string>
#include <vector>

#include "cards/static_drawing/video_filters.h"
#include "dynamic_drawing/document/color_keying.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/object_strips.h"
#include "dynamic_drawing/document/player_list.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/document/stopframe.h"
#include "gui/animation/animation_context.h"
#include "visual/pitch/pitch_ref.h"

namespace dynamic_drawing {

struct DrawingDocument::P {
    explicit P(DrawingDocument& owner)
        : document(&owner), players(owner), analysisTrackEntities(owner), colorKeying(owner), shadowManager(owner) {}

    DrawingDocument* document;
    gui::AnimationContext animationContext;
    i32 frameOffset = 0;
    // The object timeline of a drawing a window shows; null otherwise.
    uniqptr<ObjectStrips> strips;
    std::vector<Shared<Object>> objects;
    PlayerList players;
    PlayerList analysisTrackEntities;
    Shared<visual::Pitch> pitch;
    visual::PitchRef pitchRef;
    Optional<i32> singleFrameModeIndex;
    std::set<std::string> hiddenGroups;
    Observable<float> seekForwardDuration{0.333f, {}};
    std::vector<Stopframe> stopframes;
    u32 totalStopframeDuration = 0;
    VideoFilters compositionData;
    ColorKeying colorKeying;
    ShadowManager shadowManager;
    u32 renderUsers = 0;
    float pitchModeObjectScale = 3.0f;
    Vec4f pitchModeLinesColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool playerNamesVisible = false;
    Optional<Vec3f> hostsColor;
    Optional<Vec3f> guestsColor;
};

}  // namespace dynamic_drawing
