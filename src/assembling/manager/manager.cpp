#include "assembling/manager/manager.h"

#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "cards/timeline/timeline.h"
#include "gui/animation/animation_context.h"
#include "workspace/media/assembling.h"

namespace assembling {

namespace {

// The montage timeline: 50-pixel rows that stay when they empty, snapping, no overlaps, ripple
// edits and pushing on end resizes.
TimelineOptions montageTimelineOptions() {
    TimelineOptions options;
    options.minLength = 0.01f;
    options.allowRowChange = 1;
    options.dragOnPress = 1;
    options.rowHeight = 50.0f;
    options.handleWidth = 12.0f;
    options.labelScale = 0.25f;
    options.labelOffsetY = 16.0f;
    options.flatStyle = 0;
    options.removeEmptyRows = 0;
    options.cursorFollowsResize = 0;
    options.snapping = 1;
    options.avoidOverlap = 1;
    options.rippleEdits = 1;
    options.maxLabelPointSize = 100;
    options.labelAlignment = 1;
    options.paintInset = 4.0f;
    options.paintOffsetY = -2.0f;
    options.pushOnEndResize = 1;
    return options;
}

}  // namespace

std::size_t UuidHash::operator()(const Uuid& uuid) const {
    u64 halves[2];
    std::memcpy(halves, uuid.bytes.data(), sizeof(halves));
    return static_cast<std::size_t>(halves[0] ^ halves[1]);
}

Manager::Manager(Workspace& workspace, media::Assembling& media, PlayerHost& host)
    : media::AssemblingModel(media),
      workspace_(workspace),
      host_(host),
      timeline_(std::make_unique<Timeline>(host, montageTimelineOptions())),
      animationContext_(std::make_unique<gui::AnimationContext>()) {}

Manager::~Manager() {
    // Released in this order while every container is still valid: strips that go here reach
    // the tracks and the timeline from their destructors.
    watchers_.clear();
    tracks_.clear();
    contexts_.clear();
    selectedStrips_.clear();
    strips_.clear();
}

void Manager::setFramerate(float rate) {
    framerate_ = rate;
    for (std::size_t i = 0; i < strips_.size(); ++i) strips_[i]->resetMediaRange(false);
}

float Manager::aspectRatio() const {
    return static_cast<float>(resolution_.first) / static_cast<float>(resolution_.second);
}

Manager* managerOf(media::Assembling& media) { return dynamic_cast<Manager*>(&media.model()); }

}  // namespace assembling
