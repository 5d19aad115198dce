#pragma once
// assembling::StripText: a caption over the montage. Its picture is one TextAppearance drawn into
// the strip's transform rectangle, which always has the measured size of the text (no corner
// handles; moving, scaling and turning it refit the box around its centre). 60 frames long when
// new, named after the first line of its text.
//
//   {"type": "text", ..., "color": "1 1 1", "text": "VGV4dA==", "background_color": "0 0 0 0",
//    "align": "left"}

#include <string>
#include <string_view>

#include "assembling/strip/strip.h"
#include "visual/text_appearance.h"

namespace assembling {

class StripText final : public Strip {
public:
    static constexpr u64 DefaultDuration = 60;

    StripText(Manager& manager, Shared<Track> track);
    ~StripText() override;

    // The text up to its first line feed; "Text" for an empty text.
    static std::string nameFromText(std::string_view text);
    // The base point size for a picture of that height: 5 % of it, truncated.
    static i32 baseSizeForHeight(u32 heightPx);

    StripType type() const override { return StripType::text; }
    void getDuration(StripContext* context, DurationCallback callback) override;
    u64 draw(const StripDrawArgs& args) override;
    // The base keys, then the appearance's, in the same object (presets carry the text too).
    void toJson(ojson::Object& out, const StorageSettings& settings) override;
    // Refuses what the base refuses and an object without "color" or "text".
    co::Task<bool> parseJSON(const ojson::Object& in, const StorageSettings& settings) override;
    void transformEditorRelease(Vec2f position, bool& redraw) override;
    void createSettingsPanel(WatcherMaster& owner, gui::Widget& parent, StripPanelOwner& editor,
                             gui::AnimatedSliderOptions& options, Func<void()> done) override;
    // Text, colour, font, background and shadow; border, alignment and size stay as made.
    void copySettingsFrom(const Strip& source) override;
    // Duration truncated, position rounded, from the bar's range in seconds.
    void applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) override;

    visual::TextAppearance appearance;

    // Sets the box to the text's measured size at the montage's output height, keeping its centre.
    void fitBoxToText();
    // After an edit of the appearance: refit, the bar in the text colour, the name from the text.
    void appearanceChanged();

private:
    // The appearance's keys, then the bar's colour, name and place.
    bool readAppearance(const ojson::Object& in);

    // The layout the box is measured with, apart from any playback's.
    visual::TextRenderState measure_state_;
};

}  // namespace assembling
