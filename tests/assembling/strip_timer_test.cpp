// The timer strip: the clock text from montage time, the banner sizes the clock and the logos
// ask for, its JSON, the minute buttons and its settings panel.

#include <fstream>
#include <iterator>

#include "assembling/strip/strip_timer.h"
#include "assembling/strip/strip_timer_panel.h"
#include "assembling_test_support.h"
#include "gui/color/color_selector.h"
#include "gui/components/animated_slider.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"

namespace {

using assembling::StorageSettings;
using assembling::Strip;
using assembling::StripTimer;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;

TEST(TimerClock, TheClockCountsWholeSecondsFromTheStripsStartPlusTheShift) {
    struct Case {
        double now;
        double start;
        float shift;
        const char* text;
    };
    const Case cases[] = {
        {10.0, 10.0, 0.0f, "0:00"},
        {69.9, 10.0, 0.0f, "0:59"},
        {70.0, 10.0, 0.0f, "1:00"},
        {10.0, 10.0, 1380.0f, "23:00"},
        {6000.0, 0.0, 0.0f, "100:00"},
        {5.0, 10.0, 0.0f, "0:00"},
        // A negative shift keeps the clock at 0:00 until the elapsed time passes it.
        {20.0, 10.0, -30.0f, "0:00"},
        {50.0, 10.0, -30.0f, "0:10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripTimer::clockText(StripTimer::shownSeconds(c.now, c.start, c.shift)), c.text)
            << c.now << " " << c.start << " " << c.shift;
    }
}

TEST(TimerClock, TheBannerBoxesFollowTheClockLengthAndTheLogos) {
    struct Case {
        const char* clock;
        bool leftLogo;
        bool rightLogo;
        u32 points;
        float margin;
        float clockWidth;
        float leftWidth;
        float rightWidth;
        float leftSpacing;
        float rightSpacing;
    };
    const Case cases[] = {
        {"0:00", false, false, 20, -1.0f, 50.0f, 48.0f, 48.0f, 0.0f, 0.0f},
        {"23:00", false, false, 20, -1.0f, 60.0f, 48.0f, 48.0f, 0.0f, 0.0f},
        {"100:00", false, false, 17, 1.0f, 60.0f, 48.0f, 48.0f, 0.0f, 0.0f},
        {"0:00", true, false, 20, -1.0f, 50.0f, 70.0f, 48.0f, 4.0f, 0.0f},
        {"0:00", false, true, 20, -1.0f, 50.0f, 48.0f, 70.0f, 0.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const assembling::TimerBannerLayout layout = StripTimer::bannerLayout(c.clock, c.leftLogo, c.rightLogo);
        EXPECT_EQ(layout.clock_point_size, c.points);
        EXPECT_EQ(layout.clock_margin_top, c.margin);
        EXPECT_EQ(layout.clock_box_width, c.clockWidth);
        EXPECT_EQ(layout.team_left_box_width, c.leftWidth);
        EXPECT_EQ(layout.team_right_box_width, c.rightWidth);
        EXPECT_EQ(layout.team_left_spacing, c.leftSpacing);
        EXPECT_EQ(layout.team_right_spacing, c.rightSpacing);
        EXPECT_EQ(layout.logo_left_side, c.leftLogo ? 24.0f : 0.0f);
        EXPECT_EQ(layout.logo_right_side, c.rightLogo ? 24.0f : 0.0f);
    }
}

class TimerStrip : public MontageFixture {
protected:
    Shared<StripTimer> make() {
        Shared<Strip> made;
        manager->createTimerStrip([&](Shared<Strip> strip) { made = std::move(strip); });
        return std::static_pointer_cast<StripTimer>(made);
    }
};

TEST_F(TimerStrip, ANewTimerWritesItsKeysWithoutLogosAndReadsThemBack) {
    Shared<StripTimer> timer = make();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->knownDuration(), std::optional<u64>(60));
    EXPECT_EQ(timer->name(), "OBJECT_TYPE.TIMER") << "the key's text (no language is loaded here)";
    ojson::Object out;
    timer->toJson(out, StorageSettings{});
    EXPECT_EQ(out.getString("type").payload(), "timer");
    EXPECT_EQ(out.getString("team_left").payload(), "ZEM");
    EXPECT_EQ(out.getString("team_right").payload(), "QEL");
    EXPECT_TRUE(out.tryGetString("accent_color"));
    EXPECT_EQ(out.getNumber("time_shift").toDouble(), 0.0);
    for (const char* key : {"team_left_absolute", "team_left_relative", "team_right_absolute", "team_right_relative"}) {
        EXPECT_FALSE(out.tryGetString(key)) << key;
    }

    Shared<StripTimer> read = make();
    int signals = 0;
    SignalConnection<float> connection;
    read->time_shift.changed.connect(connection, [&](float) { ++signals; });
    const ojson::ValuePtr value = parseJson(
        R"({"type":"timer","entity_row_index":0,"team_left":"HOME","team_right":"AWAY",
            "accent_color":"0.5 x","time_shift":-90,"team_left_absolute":"L2xvZ28ucG5n"})");
    read->accent_color = {0.1f, 0.2f, 0.3f};
    ASSERT_TRUE(run(read->parseJSON(*value->asObject(), StorageSettings{})));
    EXPECT_EQ(read->team_left, "HOME");
    EXPECT_EQ(read->team_right, "AWAY");
    EXPECT_EQ(read->accent_color, (Vec3f{0.5f, 0.2f, 0.3f})) << "the leading numbers that parse";
    EXPECT_EQ(read->time_shift.value, -90.0f) << "not limited on reading";
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(read->team_left_image.absolutePath, "/logo.png");

    ojson::Object again;
    read->toJson(again, StorageSettings{});
    EXPECT_TRUE(again.tryGetString("team_left_absolute"));
    EXPECT_FALSE(again.tryGetString("team_right_absolute"));
}

TEST_F(TimerStrip, TheMinuteStepsStopAtZeroGoingDownButNotGoingUp) {
    Shared<StripTimer> timer = make();
    int signals = 0;
    SignalConnection<float> connection;
    timer->time_shift.changed.connect(connection, [&](float) { ++signals; });
    timer->time_shift.set(30.0f);
    timer->removeMinute();
    EXPECT_EQ(timer->time_shift.value, 0.0f) << "not -30";
    timer->removeMinute();
    EXPECT_EQ(signals, 2) << "no change, no signal";
    for (int i = 0; i < 200; ++i) timer->addMinute();
    EXPECT_EQ(timer->time_shift.value, 12000.0f);
}

TEST_F(TimerStrip, ADuplicateStartsWithTheTimerDefaults) {
    Shared<StripTimer> source = make();
    source->team_left = "HOME";
    source->time_shift.set(600.0f);
    source->setPosition(25);
    Shared<StripTimer> copy = make();
    copy->copySettingsFrom(*source);
    EXPECT_EQ(copy->getPosition(), 25);
    EXPECT_EQ(copy->team_left, "ZEM");
    EXPECT_EQ(copy->time_shift.value, 0.0f);
}

class PanelOwner final : public assembling::StripPanelOwner {
public:
    void markChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(TimerStrip, ThePanelEditsLabelsColourAndShift) {
    const std::string path(assembling::StripTimerLayout);
    std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + path);
    resources[path] = std::string(std::istreambuf_iterator<char>(layout), {});
    Shared<StripTimer> timer = make();
    auto panel = add(*root, {0, 0}, {320, 600});
    PanelOwner owner;
    WatcherMaster watchers;
    gui::AnimatedSliderOptions options;
    bool done = false;
    timer->createSettingsPanel(watchers, *panel, owner, options, [&] { done = true; });
    EXPECT_TRUE(done);

    std::vector<Shared<gui::EditBox>> edits;
    std::vector<Shared<gui::Drag>> drags;
    std::vector<Shared<gui::Button>> buttons;
    std::vector<Shared<gui::ColorSelector>> colours;
    const auto collect = [&](auto&& self, gui::Widget& parent) -> void {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto edit = std::dynamic_pointer_cast<gui::EditBox>(child)) edits.push_back(edit);
            if (auto drag = std::dynamic_pointer_cast<gui::Drag>(child)) drags.push_back(drag);
            if (auto button = std::dynamic_pointer_cast<gui::Button>(child)) buttons.push_back(button);
            if (auto colour = std::dynamic_pointer_cast<gui::ColorSelector>(child)) colours.push_back(colour);
            self(self, *child);
        }
    };
    collect(collect, *panel);
    // The two team labels come first; the file pickers add their own path fields after them.
    ASSERT_GE(edits.size(), 2u);
    EXPECT_EQ(edits[0]->getText(), "ZEM");
    ASSERT_EQ(colours.size(), 1u);
    colours[0]->setColor({1.0f, 0.0f, 0.0f}, true);
    EXPECT_EQ(timer->accent_color, (Vec3f{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(owner.changes, 1);

    Shared<gui::Drag> shift;
    for (const Shared<gui::Drag>& drag : drags) {
        if (drag->step() == 1.0f) shift = drag;
    }
    ASSERT_TRUE(shift);
    timer->addMinute();
    EXPECT_EQ(shift->getValue(), 60.0f) << "the field follows the shift's signal";
    shift->setValue(90.0f, true);
    EXPECT_EQ(timer->time_shift.value, 90.0f);
}

}  // namespace
