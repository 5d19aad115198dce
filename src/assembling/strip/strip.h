#pragma once
// assembling::Strip: the base of the montage's strip kinds (media, text, colour, timer). A strip
// is one bar on the montage timeline: it starts at a frame, lasts a number of frames, lies on one
// track, is placed into the picture by ten animated transform values, may fade or wipe in and out
// through its two transitions and may carry a marker colour. The base owns identity, placement in
// time and on the timeline, the track link, the common part of the strip JSON, copying and
// keyframe shifting; the kinds fill in the virtual operations. Main thread only.
//
// Positions and durations are montage frames; keyframes count frames from the strip's start (the
// animated values add `frameOffset`, minus the position); the timeline entity spans seconds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembling/strip/strip_transition.h"
#include "assembling/strip/strip_type.h"
#include "gui/components/transform_attributes.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Framebuffer;
class Renderer;
class TransformRectEditor;
struct TimelineEntity;

namespace gui {
class AnimatedValue;
struct AnimatedSliderOptions;
class Widget;
}  // namespace gui
namespace ojson {
class Object;
}

namespace assembling {

class Manager;
class ManagerContext;
class StripContext;
class Track;
struct RenderArgs;

// Options of the strips' JSON writer and reader: a preset holds a strip's look only, without its
// placement, name and marker colour.
struct StorageSettings {
    bool preset_only = false;
};

// What a strip hands to a drawing made from it.
struct StripOverlaySettings {
    std::optional<Vec3f> pip_color;
};

// What the render pass hands to one strip's draw.
struct StripDrawArgs {
    Renderer& renderer;
    Framebuffer& target;
    Shared<StripContext> context;
    u64 extra = 0;
};

// One animated value of a strip for the graph editor: axis group 1 horizontal, 2 vertical, 0
// others.
struct AnimatedProperty {
    gui::AnimatedValue* value = nullptr;
    std::string_view name;
    i32 axis = 0;
};

// The editor that shows a strip's settings panel: the panel calls it once after every change.
class StripPanelOwner {
public:
    virtual ~StripPanelOwner() = default;
    virtual void markChanged() = 0;
    // The playback the editor previews (the speed control drops its sound); null for none.
    virtual Shared<ManagerContext> previewContext() { return nullptr; }
};

class Strip : public std::enable_shared_from_this<Strip> {
public:
    using DurationCallback = Func<void(u64 frames)>;

    // Registers the ten transform values and makes the strip's timeline entity, placed on the
    // track's row when a track is given.
    Strip(Manager& manager, Shared<Track> track);
    virtual ~Strip();
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    // ---- virtual operations, in the order every kind fills them ----
    virtual StripType type() const = 0;
    virtual i64 getPosition() const { return position_; }
    virtual int pitchRenderMode() const { return 0; }
    // Calls back at once when the length is known, later when a clip answers, or never.
    virtual void getDuration(StripContext* context, DurationCallback callback) = 0;
    virtual void setPosition(i64 frames);
    // 0 when the strip is ready for the frame, 3 while its clip still loads.
    virtual int updateFrame(StripContext& context, i64 frame, Func<void()> done);
    virtual bool isFrameReady(StripContext& context);
    // The status of the clip render it made (0 for kinds without a clip).
    virtual u64 draw(const StripDrawArgs& args) = 0;
    virtual bool acquireFrame(StripContext& context, i64 frame);
    virtual std::vector<i16> takeAudioSamples(StripContext& context);
    // After a jump of the montage frame.
    virtual void resetContext(StripContext& context);
    virtual void toJson(ojson::Object& out, const StorageSettings& settings);
    virtual co::Task<bool> parseJSON(const ojson::Object& in, const StorageSettings& settings);
    virtual void resetMediaRange(bool cutRangeToo);
    virtual float audioVolume(StripContext& context);
    virtual void transformEditorRelease(Vec2f position, bool& redraw);
    // Fills the kind's own settings into `parent`, then calls `done`.
    virtual void createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                                     gui::AnimatedSliderOptions& options, Func<void()> done) = 0;
    virtual void shiftKeyframes(i32 frames);
    virtual void copySettingsFrom(const Strip& source);
    // After the user moved or resized the strip's bar: duration and position from its range.
    virtual void applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) = 0;
    virtual void rememberRange();
    virtual void animatedProperties(std::vector<AnimatedProperty>& list);
    virtual bool hasPicture() const { return true; }
    // The media the strip shows; none for the kinds without one.
    virtual Optional<MediaID> mediaId() const { return {}; }

    // ---- identity ----
    // A nil uuid is replaced by a random one first.
    const Uuid& uuid();
    const std::string& name() const { return name_; }
    // Relabels the entity only when the text differs.
    void setName(std::string_view name);
    void updateEntityLabel();
    const std::optional<Vec3f>& pipColor() const { return pip_color_; }
    void setPipColor(std::optional<Vec3f> color) { pip_color_ = color; }
    StripOverlaySettings overlaySettings() const;
    void setOverlaySettings(const StripOverlaySettings& settings);

    // ---- time and placement ----
    Manager& manager() const { return manager_; }
    TransformAttributes& transform() { return transform_; }
    const TransformAttributes& transform() const { return transform_; }
    i32 frameOffset() const { return frame_offset_; }
    // The length when known now.
    std::optional<u64> knownDuration() const { return duration_; }
    void setDuration(u64 frames);
    // Position = frame rate × entity start, rounded half away from zero, through setPosition.
    void setPositionFromRange(ManagerContext* context, const TimelineEntity& entity);
    // The entity spans position ÷ rate to (position + duration) ÷ rate seconds (duration 0 while
    // unknown), after the overlap check when one was requested.
    void updateEntity();
    void requestOverlapCheck() { needs_overlap_check_ = true; }
    TimelineEntity* timelineEntity() const { return entity_; }
    // Moves the entity onto the row of the strip's track, when that row exists.
    void placeEntityOnTrackRow();
    // The track with that uuid, else the track of row 0; then the entity goes to its row.
    void setTrackByUuid(const Uuid& uuid);
    // The track bound to the row the entity lies on now (null when none); the entity stays.
    void updateTrackLink();

    // The length once the strip knows it (at once for the kinds that store it), on the task
    // runner of the montage's workspace.
    co::Task<u64> getDurationCoro(Shared<StripContext> context);

    // ---- transitions ----
    TransitionState transitionState(const Shared<StripContext>& context);

    // ---- the transform editor of the preview ----
    TransformRectEditor& transformEditor();
    void drawTransformEditor(const RenderArgs& args);
    bool transformEditorPress(int button, Vec2f position, bool& redraw);
    bool transformEditorMove(Vec2f position, bool& redraw);
    bool transformEditorHover(Vec2f position);

    StripTransition transition_in;
    StripTransition transition_out;
    Shared<Track> track;

protected:
    // The length asked through getDuration when it answers during the call.
    std::optional<u64> durationNow(StripContext* context);
    // Kinds register their own animated values with the strip's frame offset.
    const i32* frameOffsetSource() const { return &frame_offset_; }
    // Marks the length known without updating the entity.
    void setKnownDuration(u64 frames) { duration_ = frames; }
    // The length is computed again when next asked.
    void clearKnownDuration() { duration_.reset(); }

    WatcherMaster watchers_;

private:
    void dropProvisionalRow();

    Manager& manager_;
    uniqptr<TransformRectEditor> transform_editor_;
    Uuid uuid_;
    std::string name_;
    std::optional<Vec3f> pip_color_;
    bool needs_overlap_check_ = false;
    i32 frame_offset_ = 0;
    TimelineEntity* entity_ = nullptr;
    // A row the timeline added for the new entity before it found its track; dropped once the
    // entity moves to its track's row and nothing else took the row.
    std::optional<Uuid> provisional_row_;
    i64 position_ = 0;
    std::optional<u64> duration_;
    TransformAttributes transform_;
};

}  // namespace assembling
