#include "assembling/strip/strip.h"

#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip_context.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/components/transform_rect_editor.h"
#include "util/co/coro.h"
#include "util/float_to_int.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

u64 ownerKeyOf(const Strip* strip) { return reinterpret_cast<u64>(strip); }

}  // namespace

Strip::Strip(Manager& manager, Shared<Track> trackIn)
    : track(std::move(trackIn)), manager_(manager), transform_(manager.animationContext(), &frame_offset_) {
    Timeline& timeline = manager_.timeline();
    const u32 rowsBefore = timeline.trackCount();
    entity_ = timeline.getOrCreateEntity(ownerKeyOf(this));
    if (timeline.trackCount() > rowsBefore && entity_->track) provisional_row_ = entity_->track->uuid;
    transform_.aspect = manager_.aspectRatio();
    transform_.top.setValue(0.0f);
    transform_.left.setValue(0.0f);
    transform_.right.setValue(manager_.aspectRatio());
    transform_.bottom.setValue(1.0f);
    transform_.angle.setValue(0.0f);
    transform_.scale.setValue(1.0f);
    for (gui::AnimatedValue* crop :
         {&transform_.cropLeft, &transform_.cropRight, &transform_.cropTop, &transform_.cropBottom}) {
        crop->setValue(0.0f);
    }
    if (track) placeEntityOnTrackRow();
}

Strip::~Strip() {
    Timeline& timeline = manager_.timeline();
    timeline.removeByOwner(ownerKeyOf(this));
    dropProvisionalRow();
}

void Strip::dropProvisionalRow() {
    if (provisional_row_ && !manager_.trackBoundToRow(*provisional_row_)) {
        manager_.timeline().removeTrackIfEmpty(*provisional_row_);
    }
    provisional_row_.reset();
}

// ---- default operations of the kinds without a clip ----

void Strip::setPosition(i64 frames) {
    position_ = frames;
    frame_offset_ = static_cast<i32>(-frames);
    updateEntity();
}

int Strip::updateFrame(StripContext&, i64, Func<void()>) { return 0; }
bool Strip::isFrameReady(StripContext&) { return true; }
bool Strip::acquireFrame(StripContext&, i64) { return true; }
std::vector<i16> Strip::takeAudioSamples(StripContext&) { return {}; }
void Strip::resetContext(StripContext&) {}
void Strip::resetMediaRange(bool) {}
float Strip::audioVolume(StripContext&) { return 0.0f; }
void Strip::rememberRange() {}

void Strip::shiftKeyframes(i32 frames) { transform_.shiftKeyframes(frames); }

void Strip::copySettingsFrom(const Strip& source) {
    position_ = source.position_;
    frame_offset_ = static_cast<i32>(-position_);
    if (&source != this) duration_ = source.duration_;
    const TransformAttributes& from = source.transform_;
    gui::AnimatedValue TransformAttributes::*const values[] = {
        &TransformAttributes::left,      &TransformAttributes::right,     &TransformAttributes::top,
        &TransformAttributes::bottom,    &TransformAttributes::angle,     &TransformAttributes::scale,
        &TransformAttributes::cropLeft,  &TransformAttributes::cropRight, &TransformAttributes::cropTop,
        &TransformAttributes::cropBottom};
    for (auto member : values) {
        if (&(transform_.*member) != &(from.*member)) transform_.*member = from.*member;
    }
    transform_.keepAspect = from.keepAspect;
    transform_.aspect = from.aspect;
    setOverlaySettings(source.overlaySettings());
    if (source.entity_) manager_.timeline().setEntityColor(entity_, source.entity_->color);
    updateEntity();
}

void Strip::animatedProperties(std::vector<AnimatedProperty>& list) {
    list.push_back({&transform_.scale, "scale", 0});
    list.push_back({&transform_.angle, "angle", 0});
    list.push_back({&transform_.left, "transform_left", 1});
    list.push_back({&transform_.right, "transform_right", 1});
    list.push_back({&transform_.bottom, "transform_bottom", 2});
    list.push_back({&transform_.top, "transform_top", 2});
    list.push_back({&transform_.cropLeft, "crop_left", 1});
    list.push_back({&transform_.cropRight, "crop_right", 1});
    list.push_back({&transform_.cropBottom, "crop_bottom", 2});
    list.push_back({&transform_.cropTop, "crop_top", 2});
}

// ---- identity ----

const Uuid& Strip::uuid() {
    if (uuid_.isNull()) uuid_ = Uuid::random();
    return uuid_;
}

void Strip::setName(std::string_view name) {
    if (name == name_) return;
    name_ = name;
    updateEntityLabel();
}

void Strip::updateEntityLabel() { manager_.timeline().setEntityLabel(entity_, name_); }

StripOverlaySettings Strip::overlaySettings() const { return {pip_color_}; }

void Strip::setOverlaySettings(const StripOverlaySettings& settings) { pip_color_ = settings.pip_color; }

// ---- time and placement ----

void Strip::setDuration(u64 frames) {
    duration_ = frames;
    updateEntity();
}

void Strip::setPositionFromRange(ManagerContext*, const TimelineEntity& entity) {
    const float frames = manager_.framerate() * entity.start;
    setPosition(truncateToInt64(std::round(static_cast<double>(frames))));
}

std::optional<u64> Strip::durationNow(StripContext* context) {
    // Shared: a kind that answers later must not write into this frame.
    auto answer = std::make_shared<std::optional<u64>>();
    getDuration(context, [answer](u64 frames) { *answer = frames; });
    return *answer;
}

void Strip::updateEntity() {
    Timeline& timeline = manager_.timeline();
    if (needs_overlap_check_) {
        timeline.resolveOverlap(entity_, false);
        needs_overlap_check_ = false;
    }
    const u64 duration = durationNow(nullptr).value_or(0);
    const float rate = manager_.framerate();
    const i64 position = getPosition();
    const float start = static_cast<float>(position) / rate;
    const float end = static_cast<float>(position + static_cast<i64>(duration)) / rate;
    timeline.setEntityRange({entity_, start, end, true, false, nullptr, false});
}

void Strip::placeEntityOnTrackRow() {
    if (!track) return;
    Timeline& timeline = manager_.timeline();
    TimelineTrack* row = timeline.trackByUuid(track->timeline_track_id);
    if (!row) return;
    timeline.setEntityTrack(entity_, row, false);
    dropProvisionalRow();
}

void Strip::setTrackByUuid(const Uuid& id) {
    track = manager_.findTrackByUuid(id);
    if (!track) track = manager_.getOrCreateTrack(0);
    placeEntityOnTrackRow();
}

void Strip::updateTrackLink() {
    track = entity_ && entity_->track ? manager_.trackForRowUuid(entity_->track->uuid) : nullptr;
}

co::Task<u64> Strip::getDurationCoro(Shared<StripContext> context) {
    co::TaskRunner& runner = *manager_.workspace().taskRunner();
    // A named producer: no temporary with a destructor inside the co_await expression.
    Func<void(ResultFunction<u64>)> producer = [this, context](ResultFunction<u64> done) {
        getDuration(context.get(), [done = std::move(done)](u64 length) mutable { done(length); });
    };
    const u64 frames = co_await co::await_callback<u64>(runner, std::move(producer));
    co_return frames;
}

// ---- transitions ----

TransitionState Strip::transitionState(const Shared<StripContext>& context) {
    const float rate = manager_.framerate();
    const u64 length = durationNow(context.get()).value_or(0);
    const Shared<ManagerContext> playback = context ? context->manager_context.lock() : nullptr;
    const float elapsed = playback ? static_cast<float>(playback->frame - getPosition()) / rate : 0.0f;
    const StripTransition* effect = nullptr;
    TransitionState state = transitionStateAt(transition_in, transition_out, elapsed, static_cast<float>(length) / rate,
                                              &effect);
    if (effect && effect->mode == static_cast<i32>(TransitionMode::image)) {
        StripTransition& owned = effect == &transition_in ? transition_in : transition_out;
        state.image = owned.image(manager_.host().assets());
    }
    return state;
}

// ---- the transform editor ----

TransformRectEditor& Strip::transformEditor() {
    if (!transform_editor_) {
        transform_editor_ = std::make_unique<TransformRectEditor>(&transform_, true, 0.03f);
        transform_editor_->divisions = 24;
    }
    transform_.aspect = manager_.aspectRatio();
    return *transform_editor_;
}

bool Strip::transformEditorPress(int button, Vec2f position, bool& redraw) {
    return transformEditor().mousePress(button, redraw, false, position);
}

bool Strip::transformEditorMove(Vec2f position, bool& redraw) {
    TransformRectEditor& editor = transformEditor();
    editor.mouseMove(redraw, position);
    return editor.draggingCorner || editor.moving;
}

void Strip::transformEditorRelease(Vec2f position, bool& redraw) {
    transformEditor().mouseRelease(1, redraw, position);
}

bool Strip::transformEditorHover(Vec2f position) { return transformEditor().containsPoint(position); }

}  // namespace assembling
