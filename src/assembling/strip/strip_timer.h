#pragma once
// assembling::StripTimer: a match clock over the montage. A banner (left team label and logo, the
// running time, right team label and logo, boxes and underline in an accent colour) is laid out
// from its widget layout off screen at the strip's on-screen height and drawn as a quad in the
// transform rectangle. The clock counts whole seconds since the strip's first frame plus a shift.
//
//   {"type": "timer", ..., "team_left": "ZEM", "team_right": "QEL", "accent_color": "0.2 0.6 1",
//    "time_shift": 1380, "team_left_absolute": "<base64>", "team_left_relative": "<base64>"}

#include <string>
#include <string_view>

#include "assembling/strip/strip.h"
#include "gui/components/file_reference.h"
#include "util/signal.h"

namespace assembling {

struct TimerDisplayState;

// The sizes the banner's code sets, on its 24-unit-high grid.
struct TimerBannerLayout {
    u32 clock_point_size = 20;
    float clock_margin_top = -1.0f;
    float clock_box_width = 50.0f;
    float team_left_box_width = 48.0f;
    float team_right_box_width = 48.0f;
    float team_left_spacing = 0.0f;
    float team_right_spacing = 0.0f;
    float logo_left_side = 0.0f;
    float logo_right_side = 0.0f;
};

class StripTimer final : public Strip {
public:
    static constexpr u64 DefaultDuration = 60;
    static constexpr float BannerGridHeight = 24.0f;

    // Labels "ZEM" and "QEL", the theme's accent colour, no logos, shift 0, 60 frames, named by
    // the text of "OBJECT_TYPE.TIMER".
    StripTimer(Manager& manager, Shared<Track> track);
    ~StripTimer() override;

    // Whole seconds shown at a montage time: elapsed since the strip's start plus the shift,
    // truncated, 0 when negative.
    static i32 shownSeconds(double montageSeconds, double stripStartSeconds, float shift);
    // "M:SS", minutes unbounded.
    static std::string clockText(i32 seconds);
    static TimerBannerLayout bannerLayout(std::string_view clock, bool leftLogo, bool rightLogo);

    StripType type() const override { return StripType::timer; }
    void getDuration(StripContext* context, DurationCallback callback) override;
    u64 draw(const StripDrawArgs& args) override;
    void toJson(ojson::Object& out, const StorageSettings& settings) override;
    // Refuses only what the base refuses: the timer's keys are optional.
    co::Task<bool> parseJSON(const ojson::Object& in, const StorageSettings& settings) override;
    void createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                             gui::AnimatedSliderOptions& options, Func<void()> done) override;
    void applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) override;

    // +60 s, unbounded; −60 s, not below 0. The shift's signal tells of a change.
    void addMinute();
    void removeMinute();

    std::string team_left = "ZEM";
    std::string team_right = "QEL";
    Vec3f accent_color{1.0f, 1.0f, 1.0f};
    gui::FileReference team_left_image;
    gui::FileReference team_right_image;
    Observable<float> time_shift;

    // Lays the banner out for the state's seconds at that scale and renders it off screen.
    void updateDisplay(TimerDisplayState& state, float displayScale);

private:
    bool readTimerKeys(const ojson::Object& in);
};

}  // namespace assembling
