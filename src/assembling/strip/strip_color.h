#pragma once
// assembling::StripColor: a strip that fills its rectangle of the montage picture with one colour
// at a keyframable opacity (a background, a fade to black, a tint over lower rows). No media, no
// clip, no sound: the defaults of the strip base, 60 frames long when new.
//
//   {"type": "color", ..., "color": "1 0.5 0", "opacity": {"val": 1}}

#include <array>

#include "assembling/strip/strip.h"
#include "gui/animation/animated_value.h"

namespace assembling {

class StripColor final : public Strip {
public:
    static constexpr u64 DefaultDuration = 60;

    // White, opacity 1 (limits 0 and 1), 60 frames, named by the text of "COLOR".
    StripColor(Manager& manager, Shared<Track> track);
    ~StripColor() override;

    StripType type() const override { return StripType::color; }
    void getDuration(StripContext* context, DurationCallback callback) override;
    u64 draw(const StripDrawArgs& args) override;
    // The base keys, then "color" and "opacity" whatever the preset flag says.
    void toJson(ojson::Object& out, const StorageSettings& settings) override;
    // Refuses the strip without a "color" text of three numbers or an "opacity" object the
    // animated value takes; the colour is not clamped.
    co::Task<bool> parseJSON(const ojson::Object& in, const StorageSettings& settings) override;
    void createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                             gui::AnimatedSliderOptions& options, Func<void()> done) override;
    void shiftKeyframes(i32 frames) override;
    void copySettingsFrom(const Strip& source) override;
    void applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) override;
    void animatedProperties(std::vector<AnimatedProperty>& list) override;

    Vec3f color() const { return color_; }
    // Stores the colour and gives the timeline bar that colour.
    void setColor(Vec3f color);
    gui::AnimatedValue& opacity() { return opacity_; }

    // The six vertices (two floats each) of the cropped unit square, as drawn.
    static std::array<float, 12> croppedQuad(float left, float top, float right, float bottom);

private:
    Vec3f color_{1.0f, 1.0f, 1.0f};
    gui::AnimatedValue opacity_;
};

}  // namespace assembling
