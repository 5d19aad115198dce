#pragma once
// assembling::StripMedia: the strip that shows a span of another workspace media (a video, a
// picture, a sound, a cut, a drawing, a layout, another montage) on the montage timeline. It
// keeps the cut range in media frames, the speed, direction and freeze frame, the sound level,
// opacity, fades and blending; the clip that plays it lives per playback in the strip context.
// Main thread only.
//
//   {"type": "media", ..., "media_id": 12, "cut_begin": 100, "cut_end": 200, "speed": 2,
//    "Vvolume": {"val": 1}, "Vopacity": {"val": 1}, "composition_data": {"filters": []}}

#include <optional>

#include "assembling/strip/strip.h"
#include "cards/static_drawing/video_filters.h"
#include "gui/animation/animated_value.h"
#include "util/expected.h"
#include "util/signal.h"
#include "util/uuid.h"
#include "workspace/media/burnout_text_data.h"

namespace media {
class Media;
}

namespace assembling {

// A value whose listeners hear every change, with the new value.
template <class T>
class ObservedValue {
public:
    explicit ObservedValue(T value) : value_(value) {}
    const T& get() const { return value_; }
    void set(T value) {
        if (value == value_) return;
        value_ = value;
        changed.emit(value_);
    }
    Signal<T> changed;

private:
    T value_;
};

// The fades of a strip that plays a sound file; its presence marks the strip as a sound strip.
struct MediaAudioParams {
    static constexpr float DefaultFadeSeconds = 5.0f;
    ObservedValue<float> fadeInDuration{DefaultFadeSeconds};
    ObservedValue<bool> fadeInEnabled{false};
    ObservedValue<float> fadeOutDuration{DefaultFadeSeconds};
    ObservedValue<bool> fadeOutEnabled{false};
};

// The span of a strip's media sent for analysis: the media and the cut range in seconds.
struct MediaAnalysisRange {
    MediaUuid media;
    float beginSeconds = 0.0f;
    float endSeconds = 0.0f;
};

// An edge drag on the timeline, as the timeline reports it.
struct MediaTrim {
    // The drag moves this strip's own bar (not a neighbour's).
    bool ownEntity = true;
    bool startEdge = false;
    bool endEdge = false;
    // The timeline itself splits bars.
    bool splitting = false;
    // Seconds since the drag began.
    float offsetSeconds = 0.0f;
};

// Position and cut range when a timeline edit began.
struct MediaEditSnapshot {
    i64 position = 0;
    i64 cutBegin = 0;
    i64 cutEnd = 0;
};

class StripMedia final : public Strip {
public:
    // The speed control's range; every speed read or set is kept inside it.
    static constexpr float MinSpeed = 0.01f;
    static constexpr float MaxSpeed = 100.0f;
    // Frame rates a media can sensibly have.
    static constexpr float MinFramerate = 1.0f;
    static constexpr float MaxFramerate = 1000.0f;
    // A still strip's length when nothing else fixed it: on first ask, and when its media is set.
    static constexpr u64 StillDuration = 60;
    static constexpr u64 StillDurationOnNewMedia = 200;

    // NaN gives 1; other values are clamped to [MinSpeed, MaxSpeed].
    static float clampSpeed(float speed);
    // A rate outside [MinFramerate, MaxFramerate] (NaN, 0, negative, huge) is no rate.
    static std::optional<float> saneFramerate(float rate);
    // Media frames per project frame, from the two rates; clamped like a speed.
    static float clampMultiplier(float multiplier);

    StripMedia(Manager& manager, Shared<Track> track);
    ~StripMedia() override;

    StripType type() const override { return StripType::media; }
    // A drawing in pitch mode is drawn opaque and blended premultiplied.
    int pitchRenderMode() const override { return pitchRenderMode_ ? 1 : 0; }
    // The held clip's frame; false without a clip.
    bool acquireFrame(StripContext& context, i64 frame) override;
    void getDuration(StripContext* context, DurationCallback callback) override;
    u64 draw(const StripDrawArgs& args) override;
    void toJson(ojson::Object& out, const StorageSettings& settings) override;
    co::Task<bool> parseJSON(const ojson::Object& in, const StorageSettings& settings) override;
    void createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                             gui::AnimatedSliderOptions& options, Func<void()> done) override;
    void shiftKeyframes(i32 frames) override;
    // Reads the timeline's drag and trims (applyTrim).
    void applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) override;
    // Remembers position and cut range as a drag begins.
    void rememberRange() override;
    // The media's length is learned again; with true the cut range is cleared too.
    void resetMediaRange(bool cutRangeToo) override;
    // Every setting of another media strip; the copy keeps its own fades.
    void copySettingsFrom(const Strip& source) override;
    void animatedProperties(std::vector<AnimatedProperty>& list) override;
    Optional<MediaID> mediaId() const override;
    // The volume, faded in after the strip's start and out before its end when the fades are on.
    float audioVolume(StripContext& context) override;
    // Off its frames the clip is released (1); a still strip without a frame only waits for its
    // clip (1); otherwise the clip is sought to the mapped media frame: 0 with a clip, 3 while
    // it is being made.
    int updateFrame(StripContext& context, i64 frame, Func<void()> done) override;
    // A strip whose clip failed never holds playback up.
    bool isFrameReady(StripContext& context) override;
    // The sound decoded with the clip frames since the last take (sound clips: the new block).
    std::vector<i16> takeAudioSamples(StripContext& context) override;
    // After a jump the sound is taken from the new frame on.
    void resetContext(StripContext& context) override;

    // ---- reads ----
    Shared<media::Media> media() const { return media_; }
    i64 cutBegin() const { return cutBegin_; }
    i64 cutEnd() const { return cutEnd_; }
    bool isStill() const { return still_; }
    float getSpeed() const { return speed_; }
    float projectSpeedMultiplier() const { return projectSpeedMultiplier_; }
    // Media frames per project frame: speed × multiplier.
    float effectiveSpeed() const { return speed_ * projectSpeedMultiplier_; }
    const std::optional<Vec3f>& getCustomColor() const { return customColor_; }
    bool isReversed() const { return reversed_; }
    std::optional<i64> stopframeIndex() const { return stopframeIndex_; }
    i64 durationOriginal() const { return durationOriginal_; }
    std::optional<float> framerateOriginal() const { return framerateOriginal_; }
    bool clipFailed() const { return clipFailed_; }
    bool blendAdd() const { return blendAdd_; }
    bool pitchRenderModeSet() const { return pitchRenderMode_; }
    bool transparentBackground() const { return transparentBackground_; }
    gui::AnimatedValue& volume() { return volume_; }
    gui::AnimatedValue& opacity() { return opacity_; }
    VideoFilters& compositionData() { return compositionData_; }
    MediaAudioParams* audioParams() { return audioParams_.get(); }
    std::optional<BurnoutTextData>& localBurnoutData() { return localBurnoutData_; }
    MediaEditSnapshot& editSnapshot() { return editSnapshot_; }

    // ---- changes ----
    // Names an unnamed strip after the media, lists the media among the montage's
    // dependencies, and marks pictures and static drawings still (200 frames when no length
    // is known) and sound files as sound strips.
    void setMedia(Shared<media::Media> media);
    void setCutBegin(i64 frame);
    void setCutEnd(i64 frame);
    void setCutBegin(ManagerContext& context, i64 frame);
    void setCutEnd(ManagerContext& context, i64 frame);
    // A frame makes the strip a freeze frame of it; none makes it play again.
    void setStopframe(std::optional<i64> frame);
    void setCustomColor(std::optional<Vec3f> color);
    void setReversed(bool reversed) { reversed_ = reversed; }
    void setBlendAdd(bool add) { blendAdd_ = add; }
    void setPitchRenderMode(bool on) { pitchRenderMode_ = on; }
    void setTransparentBackground(bool on) { transparentBackground_ = on; }
    void setClipFailed(bool failed) { clipFailed_ = failed; }
    // Clamped; clears the known length.
    void setSpeedValue(float speed);
    // The settings panel's speed: the strip's sound in that playback is dropped, and a slower
    // strip pushes the later strips of its row back by the length it gained.
    void setSpeed(const Shared<StripContext>& context, float speed);
    // An edge drag: the start edge moves cutBegin (and the position, unless dragged before the
    // media's first frame), the end edge moves cutEnd, kept within cutBegin + 1 .. the media's
    // length. A still strip or another drag takes the bar's range.
    void applyTrim(ManagerContext* context, const TimelineEntity& entity, const MediaTrim& trim);
    // What the media's clip told: its length in media frames and its rate (an insane rate is
    // no rate); the multiplier follows from the project's rate.
    void setMediaFacts(i64 durationOriginal, std::optional<float> framerateOriginal);
    void setProjectSpeedMultiplier(float multiplier) { projectSpeedMultiplier_ = clampMultiplier(multiplier); }
    // Creates the fade record (5 s, disabled) when there is none.
    MediaAudioParams& ensureAudioParams();
    // Recomputes the timeline bar's decoration: resizable edges, marker colour.
    void refreshEntity();

    // ---- what the clip tells ----
    // Learns the whole media's length and rate and the speed multiplier from the strip's clip
    // in that playback (30 frames at 30 per second when no clip can be made); an empty cut
    // range becomes the whole media. Nothing for a still strip or one that knows both already.
    co::Task<EmptyType> fillInitialData(Shared<StripContext> context);
    // The whole media's length: at once without a context, else after fillInitialData.
    void getOriginalDuration(Shared<StripContext> context, Func<void(i64)> callback);
    // Absent without a media identity or while the media's frame rate is unknown.
    std::optional<MediaAnalysisRange> analysisRange() const;

    // ---- time ----
    // The cached length, else 60 for a still strip, else the cut range's (cached unless 0).
    u64 lengthNow();
    // The length in project frames by the cut range and speed; 0 while the range is empty.
    u64 lengthFromCutRange() const;
    // The media frame shown at a montage frame (forward or reversed through the cut range).
    i32 mediaFrameAt(i64 projectFrame) const;

private:
    // The cut range, speed or rate changed: the length is computed again.
    void lengthChanged();

    Shared<media::Media> media_;
    bool clipFailed_ = false;
    float speed_ = 1.0f;
    float projectSpeedMultiplier_ = 1.0f;
    uniqptr<MediaAudioParams> audioParams_;
    bool reversed_ = false;
    bool still_ = false;
    std::optional<i64> stopframeIndex_;
    i64 durationOriginal_ = 0;
    std::optional<float> framerateOriginal_;
    i64 cutBegin_ = 0;
    i64 cutEnd_ = 0;
    MediaEditSnapshot editSnapshot_;
    gui::AnimatedValue volume_;
    bool blendAdd_ = false;
    gui::AnimatedValue opacity_;
    VideoFilters compositionData_;
    std::optional<Vec3f> customColor_;
    bool pitchRenderMode_ = false;
    bool transparentBackground_ = false;
    std::optional<BurnoutTextData> localBurnoutData_;
};

}  // namespace assembling
