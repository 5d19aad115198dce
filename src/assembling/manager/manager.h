#pragma once
// assembling::Manager: a montage in memory. Strips (in insertion order, the JSON order) lie on
// tracks; each track is bound to one row of the owned Timeline, whose entities show the strips.
// It keeps the frame rate (30 while unset) and the output resolution, one playback context per
// player, the strip selection, and reads and writes the montage document that the assembling
// media stores under "assembling_manager". Main thread only.
//
//   {"framerate": 25, "resolution": "1280 720",
//    "tracks": [{"index": 0, "track": {...}}], "strips": [{"type": "color", ...}]}

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/math/generic_vec.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/media/assembling_model.h"

class PlayerHost;
class Timeline;
class Workspace;

namespace clip {
class Clip;
class Frame;
}  // namespace clip
namespace gui {
class AnimationContext;
}
namespace ojson {
class Array;
class Object;
}  // namespace ojson

namespace assembling {

class ManagerContext;
class Strip;
class Track;
struct RenderArgs;

// What a new media strip is made from (createNewStripMedia).
struct NewStripMediaParams {
    // The caller's scope: the file check and the reference clip run under it.
    WatcherMaster& watcherMaster;
    Shared<ManagerContext> context;
    MediaID mediaId;
    // A montage without a frame rate takes its single video's rate (and size above 1280 × 720).
    bool adoptFramerate = false;
};

// Rows of the montage timeline are numbered 0..255.
inline constexpr i64 MaxTrackRowIndex = 255;

struct UuidHash {
    std::size_t operator()(const Uuid& uuid) const;
};

class Manager final : public media::AssemblingModel {
public:
    Manager(Workspace& workspace, media::Assembling& media, PlayerHost& host);
    ~Manager() override;

    Timeline& timeline() const { return *timeline_; }
    gui::AnimationContext& animationContext() const { return *animationContext_; }
    const std::unordered_map<Uuid, Shared<Track>, UuidHash>& tracks() const { return tracks_; }
    PlayerHost& host() const { return host_; }
    Workspace& workspace() const { return workspace_; }
    media::Assembling& media() const { return owner(); }

    // The set rate, else 30.
    float framerate() const { return framerate_.value_or(DefaultFramerate); }
    bool hasFramerate() const { return framerate_.has_value(); }
    void setFramerate(float rate);
    std::pair<u32, u32> resolution() const { return resolution_; }
    void setResolution(u32 width, u32 height) { resolution_ = {width, height}; }
    float aspectRatio() const;

    static constexpr float DefaultFramerate = 30.0f;

    // ---- tracks (manager_tracks.cpp) ----
    // Grows the timeline to row + 1 rows and binds a new track to the row when it has none.
    Shared<Track> getOrCreateTrack(i32 row);
    // The first track from row 0 down that no strip lies on (may add a row at the bottom).
    Shared<Track> firstEmptyTrack();
    // The track bound to an existing row; creates nothing.
    Shared<Track> trackAtRow(i32 row) const;
    // The track of the row with that uuid, made when missing; null when there is no such row.
    Shared<Track> trackForRowUuid(const Uuid& rowUuid);
    // The track bound to the row with that uuid, if any; creates nothing.
    Shared<Track> trackBoundToRow(const Uuid& rowUuid) const;
    Shared<Track> findTrackByUuid(const Uuid& uuid) const;
    Shared<Track> findTrackByName(std::string_view name) const;
    // 0 when its row is gone.
    i32 trackRowIndex(const Track& track) const;
    void swapTracks(const Shared<Track>& a, const Shared<Track>& b);
    void moveTrackUp(const Shared<Track>& track);
    void moveTrackDown(const Shared<Track>& track);
    void moveTrackToBottom(const Shared<Track>& track);
    // False, nothing changed, while a strip lies on the track.
    bool removeTrack(const Shared<Track>& track);
    void relinkStripTracks();
    void replaceStripEntities();

    // ---- the montage document (manager_json.cpp) ----
    void toJson(ojson::Object& out) const override;
    co::Task<bool> parseJSON(const ojson::Object& in) override;
    void parseJSONTracks(const ojson::Array& entries);
    std::vector<MediaID> dependencyIds() const override;

    // ---- strips (manager_strips.cpp) ----
    // The strip the object describes, appended; null for an unknown type or a strip its reader
    // refuses. A strip of a known kind that no maker is registered for is kept as read.
    co::Task<Shared<Strip>> createStrip(const ojson::Object& object);
    // Replaces every strip by those of the array; one that fails costs only itself.
    co::Task<bool> parseJSONStrips(const ojson::Array& array);
    // A new colour strip on the first empty track, appended and handed to `done` at once.
    void createColorStrip(ResultFunction<Shared<Strip>> done);
    // A new text strip ("Text", 60 frames) on the first empty track, the same way.
    void createTextStrip(ResultFunction<Shared<Strip>> done);
    // A new timer strip (the timer defaults, 60 frames) on the first empty track, the same way.
    void createTimerStrip(ResultFunction<Shared<Strip>> done);
    void removeStripAt(std::size_t index);
    void removeStrip(const Shared<Strip>& strip);
    // Every playback context and the selection forget the strip; the list stays.
    void forgetStripEverywhere(const Shared<Strip>& strip);
    void selectStrip(const Shared<Strip>& strip);
    void deselectStrip(const Strip& strip);
    bool isStripSelected(const Strip& strip) const;
    void clearSelection() { selectedStrips_.clear(); }
    const std::vector<Shared<Strip>>& strips() const { return strips_; }
    const std::vector<Weak<Strip>>& selectedStrips() const { return selectedStrips_; }
    std::size_t stripCount() const { return strips_.size(); }
    std::size_t unbuiltStripCount() const { return unbuiltStrips_.size(); }
    const Shared<Strip>& stripAt(std::size_t index) const { return strips_.at(index); }
    Shared<Strip> findStripByUuid(const Uuid& uuid) const;
    std::vector<Shared<Strip>> stripsOnTrack(const Track& track) const;
    // Sorts the list by position and returns it as it was before.
    std::vector<Shared<Strip>> sortStripsByPosition();
    void closeGapBefore(const Shared<ManagerContext>& context, const Shared<Strip>& strip);
    void closeAllGaps(const Shared<ManagerContext>& context);
    // ---- edits (manager_edit.cpp) ----
    // A new media strip on the first empty track at frame 0, after the media's file proved
    // readable; it stays in the montage once made, even when adopting the rate fails later.
    co::Task<AsyncResult<Shared<Strip>>> createNewStripMedia(NewStripMediaParams params);
    // A copy of the strip (new uuid, the name its kind gives) on the row below the source's,
    // appended; checked for overlaps at its next entity update.
    Shared<Strip> duplicateStrip(const Shared<ManagerContext>& context, const Shared<Strip>& source);
    // Splits the strip before `frame` into two parts on its row that replace it; an empty pair,
    // nothing changed, unless position < frame < position + duration − 1.
    co::Task<std::pair<Shared<Strip>, Shared<Strip>>> cutStrip(Shared<ManagerContext> context, Shared<Strip> strip,
                                                               i64 frame);
    // Cuts a playing media strip at `frame` and puts a freeze frame of `length` frames between
    // the parts; later strips of the row move by `length`. An empty error for other strips.
    co::Task<AsyncResult<>> stopframeStrip(Shared<ManagerContext> context, Shared<Strip> strip, i64 frame, i32 length);
    std::pair<Shared<Strip>, Shared<Strip>> placeCutHalves(const Shared<ManagerContext>& context,
                                                           const Shared<Strip>& first, const Shared<Strip>& second,
                                                           i32 row);

    // ---- playback contexts (manager_playback.cpp) ----
    Shared<ManagerContext> getContext(const void* owner);
    void removeContext(const void* owner);
    // The context's frame, 0 while it has none.
    i64 currentFrame(const Shared<ManagerContext>& context) const;
    bool isStripActive(const Shared<ManagerContext>& context, Strip& strip) const;
    std::vector<Shared<Strip>> stripsActiveAt(const Shared<ManagerContext>& context) const;
    i64 getTotalDuration(const Shared<ManagerContext>& context);
    // 0 stepped, 2 nothing to do, 3 a strip is still loading.
    int setFrame(const Shared<ManagerContext>& context, i64 frame, bool force);
    bool isFrameReady(const Shared<ManagerContext>& context);
    // Drops the sound the context holds for the strip.
    void dropStripAudio(const Shared<ManagerContext>& context, const Strip& strip);

    // ---- the sound (manager_audio.cpp) ----
    // Puts a new frame record into the slot and fills it with one frame's worth of the mixed
    // sound of the strips active at the context's frame (none while no queue holds that much).
    bool mixFrameAudio(const Shared<ManagerContext>& context, Shared<clip::Frame>& slot);
    // 2 × 48000 ÷ frame rate samples, 3200 while the rate is unset.
    u64 audioSamplesPerFrame() const;
    // (frame count ÷ r, r) with r = clip rate ÷ montage rate: a clip's length in montage frames.
    std::pair<i64, float> clipLengthInProjectFrames(const Shared<clip::Clip>& clip) const;
    // Adds the peaks of one strip's samples for one frame to the track's meter.
    void updateTrackMeter(Track& track, std::span<const i16> samples);

    // ---- the picture (manager_render.cpp) ----
    // Draws the frame of args.context into args.target: bit 0 always set, bits 8-15 the OR of
    // bits 32-39 of the strips' results, bits 32-63 the low half of the last one.
    u64 render(const RenderArgs& args);
    void drawTransformEditors(const RenderArgs& args);
    // Positions are in the preview's space: y 0..1, x 0..1 across the picture.
    u8 transformEditorPress(int button, bool& changed, Vec2f position);
    bool transformEditorMove(bool& changed, Vec2f position);
    void transformEditorRelease(bool& changed, Vec2f position);

    // Drops from the media's dependencies every media no strip shows any more.
    void pruneDependencies();

private:
    // Queues the strip's sound for the context's frame, scaled and at its speed.
    void takeStripAudio(const Shared<ManagerContext>& context, Strip& strip);
    // The shown levels move towards this frame's average peak, or fall without one.
    void updateTrackLevels();

    Workspace& workspace_;
    PlayerHost& host_;
    uniqptr<Timeline> timeline_;
    uniqptr<gui::AnimationContext> animationContext_;
    std::vector<Shared<Strip>> strips_;
    std::vector<Weak<Strip>> selectedStrips_;
    std::unordered_map<const void*, Shared<ManagerContext>> contexts_;
    std::unordered_map<Uuid, Shared<Track>, UuidHash> tracks_;
    std::vector<std::pair<Uuid, uniqptr<WatcherMaster>>> watchers_;
    // Strips of the kinds whose makers this program has not registered (yet): kept as read and
    // written back after the others, so that saving a montage never drops them.
    std::vector<std::string> unbuiltStrips_;
    std::optional<float> framerate_;
    std::pair<u32, u32> resolution_{1280, 720};
    bool reportedOrphanEntity_ = false;
};

// The live model of a montage media; null while the workspace holds only its document.
Manager* managerOf(media::Assembling& media);

}  // namespace assembling
