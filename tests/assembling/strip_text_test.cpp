// The text strip: a new one, what its reader names and colours, its duration from the bar's range,
// its copy, the base size by picture height, the box fitted around the measured text, and its
// settings panel.

#include <fstream>
#include <iterator>

#include "assembling/manager/track.h"
#include "assembling/strip/strip_text.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"
#include "gui/components/animated_slider.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "util/base64.h"
#include "util/programdata/program_data.h"
#include "util/text/font_library.h"
#include "visual/text_settings_panel.h"

namespace {

using assembling::StorageSettings;
using assembling::Strip;
using assembling::StripText;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;

class TextStrip : public MontageFixture {
protected:
    Shared<StripText> make() {
        Shared<Strip> made;
        manager->createTextStrip([&](Shared<Strip> strip) { made = std::move(strip); });
        return std::static_pointer_cast<StripText>(made);
    }
    bool read(StripText& strip, const std::string& keys) {
        ojson::ValuePtr value = parseJson(R"({"type":"text","entity_row_index":0)" + keys + "}");
        return run(strip.parseJSON(*value->asObject(), StorageSettings{}));
    }
    static std::string encoded(std::string_view text) { return base64::encodeView(text); }
};

TEST_F(TextStrip, ANewStripTakesTheFirstFreeRowIsNamedTextAndSixtyFramesLong) {
    Shared<StripText> first = make();
    ASSERT_TRUE(first);
    EXPECT_EQ(manager->trackRowIndex(*first->track), 0);
    Shared<StripText> strip = make();
    EXPECT_EQ(manager->trackRowIndex(*strip->track), 1) << "row 0 holds a strip";
    EXPECT_EQ(manager->stripCount(), 2u);
    EXPECT_EQ(strip->name(), "Text");
    EXPECT_EQ(strip->knownDuration(), std::optional<u64>(60));
    EXPECT_FALSE(strip->transform().resizable) << "the box follows the text";

    ojson::Object out;
    strip->toJson(out, StorageSettings{});
    EXPECT_EQ(out.getString("type").payload(), "text");
    EXPECT_EQ(out.getString("text").payload(), encoded("Text"));
    EXPECT_EQ(out.getString("align").payload(), "left");
    EXPECT_FALSE(out.tryGetObject("appearance")) << "the appearance's keys are the strip's own";

    // Written and read back through the montage document.
    strip->appearance.text = "Second half";
    strip->appearance.color = {1.0f, 0.8f, 0.0f};
    const std::string document = written();
    ASSERT_TRUE(MontageFixture::read(document));
    ASSERT_EQ(manager->stripCount(), 2u);
    const auto back = std::dynamic_pointer_cast<StripText>(manager->stripAt(1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->appearance.text, "Second half");
    EXPECT_EQ(back->name(), "Second half");
}

TEST_F(TextStrip, TheReaderNamesTheStripAfterTheFirstLineAndColoursItsBar) {
    struct Case {
        std::string keys;
        bool accepted;
        const char* name;
        Vec3f color;
    };
    const Case cases[] = {
        {R"(,"color":"1 0 0","text":")" + encoded("Goal\nby number 9") + "\"", true, "Goal", {1, 0, 0}},
        {R"(,"color":"0 0 1","text":"")", true, "Text", {0, 0, 1}},
        {R"(,"color":"0 1 0","text":")" + encoded("One line") + "\"", true, "One line", {0, 1, 0}},
        // No text: refused, the colour already applied to the appearance.
        {R"(,"color":"0.5 0.5 0.5")", false, "Text", {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Shared<StripText> strip = make();
        EXPECT_EQ(read(*strip, c.keys), c.accepted);
        EXPECT_EQ(strip->appearance.color, c.color);
        EXPECT_EQ(strip->name(), c.name);
        if (c.accepted) {
            EXPECT_EQ(strip->timelineEntity()->color, c.color) << "the bar in the text colour";
        }
    }
    EXPECT_EQ(StripText::nameFromText("a\n"), "a");
    EXPECT_EQ(StripText::nameFromText("\nb"), "");
}

TEST_F(TextStrip, TheDurationIsTruncatedAndThePositionRounded) {
    struct Case {
        float rate;
        float start;
        float end;
        i64 position;
        u64 duration;
    };
    const Case cases[] = {{30.0f, 2.0f, 4.5f, 60, 75}, {25.0f, 0.0f, 0.999f, 0, 24}, {25.0f, 0.03f, 1.03f, 1, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        manager->setFramerate(c.rate);
        Shared<StripText> strip = make();
        TimelineEntity entity;
        entity.start = c.start;
        entity.end = c.end;
        strip->applyTimelineRange(nullptr, entity);
        EXPECT_EQ(strip->getPosition(), c.position);
        EXPECT_EQ(strip->knownDuration(), std::optional<u64>(c.duration));
    }
}

TEST_F(TextStrip, ADuplicateCarriesTheTextAndLookButNotTheBorderAlignmentOrSize) {
    Shared<StripText> source = make();
    source->appearance.text = "Corner";
    source->appearance.color = {0.0f, 1.0f, 1.0f};
    source->appearance.font_name = "anton";
    source->appearance.background_color = {0.1f, 0.1f, 0.1f, 0.9f};
    source->appearance.text_shadow = false;
    source->appearance.border_width = 0.03f;
    source->appearance.align = TextAlign::Center;
    source->appearance.ptsize_mult = 2.0f;
    source->setPosition(40);
    Shared<StripText> copy = make();
    copy->copySettingsFrom(*source);
    EXPECT_EQ(copy->appearance.text, "Corner");
    EXPECT_EQ(copy->appearance.color, source->appearance.color);
    EXPECT_EQ(copy->appearance.font_name, "anton");
    EXPECT_EQ(copy->appearance.background_color, source->appearance.background_color);
    EXPECT_FALSE(copy->appearance.text_shadow);
    EXPECT_EQ(copy->appearance.border_width, 0.0f);
    EXPECT_EQ(copy->appearance.align, TextAlign::Left);
    EXPECT_EQ(copy->appearance.ptsize_mult, 1.0f);
    EXPECT_EQ(copy->getPosition(), 40);
}

TEST(TextStripSize, TheBaseSizeIsFivePercentOfThePictureHeight) {
    EXPECT_EQ(StripText::baseSizeForHeight(1080), 54);
    EXPECT_EQ(StripText::baseSizeForHeight(720), 36);
    EXPECT_EQ(StripText::baseSizeForHeight(719), 35) << "truncated";
}

// With the program's regular font loaded, so that the text has a size (the panel test loads its layout).
class MeasuredTextStrip : public TextStrip {
protected:
    void SetUp() override {
        const std::string path(visual::TextSettingsLayout);
        std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + path);
        resources[path] = std::string(std::istreambuf_iterator<char>(layout), {});
        TextStrip::SetUp();
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
        library = FontLibrary::create();
        host->regular.init(*library, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        manager->setResolution(1920, 1080);
    }
    void TearDown() override {
        host->regular.unload();
        TextStrip::TearDown();
        library.reset();
    }
    static Vec2f centreOf(const TransformAttributes& t) {
        return {(t.left.value() + t.right.value()) * 0.5f, (t.top.value() + t.bottom.value()) * 0.5f};
    }
    static Vec2f sizeOf(const TransformAttributes& t) {
        return {t.right.value() - t.left.value(), t.bottom.value() - t.top.value()};
    }
    uniqptr<FontLibrary> library;
};

TEST_F(MeasuredTextStrip, TheBoxFitsTheTextAroundItsCentreAndIsRefittedAfterADrag) {
    Shared<StripText> strip = make();
    TransformAttributes& t = strip->transform();
    const Vec2f centre = centreOf(t);
    strip->fitBoxToText();
    const Vec2f fitted = sizeOf(t);
    EXPECT_GT(fitted.x, 0.05f);
    EXPECT_LT(fitted.x, 0.5f) << "\"Text\" at 54 px in a 1080 px picture";
    EXPECT_NEAR(fitted.y, 54.0f / 1080.0f, 0.05f);
    EXPECT_NEAR(centreOf(t).x, centre.x, 1e-5f);
    EXPECT_NEAR(centreOf(t).y, centre.y, 1e-5f);

    // A bigger size grows the box about the same centre.
    strip->appearance.ptsize_mult = 2.0f;
    ++strip->appearance.revision;
    strip->fitBoxToText();
    EXPECT_NEAR(sizeOf(t).x, fitted.x * 2.0f, fitted.x * 0.1f);
    EXPECT_NEAR(centreOf(t).x, centre.x, 1e-5f);

    // A drag that left the box at another size: the release refits it where it now is.
    t.left.setValue(0.1f);
    t.right.setValue(0.9f);
    t.top.setValue(0.2f);
    t.bottom.setValue(0.3f);
    bool redraw = false;
    strip->transformEditorRelease({0.5f, 0.25f}, redraw);
    EXPECT_NEAR(centreOf(t).x, 0.5f, 1e-5f);
    EXPECT_NEAR(centreOf(t).y, 0.25f, 1e-5f);
    EXPECT_NEAR(sizeOf(t).x, fitted.x * 2.0f, fitted.x * 0.1f);
}

class TextPanelOwner final : public assembling::StripPanelOwner {
public:
    void markChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(MeasuredTextStrip, ThePanelRenamesRecoloursAndRefitsOnEveryEdit) {
    Shared<StripText> strip = make();
    auto panel = add(*root, {0, 0}, {320, 900});
    TextPanelOwner owner;
    WatcherMaster watchers;
    gui::AnimatedSliderOptions options;
    bool done = false;
    strip->createSettingsPanel(watchers, *panel, owner, options, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(owner.changes, 0);

    std::vector<Shared<gui::EditBox>> edits;
    std::vector<Shared<gui::Drag>> drags;
    const auto collect = [&](auto&& self, gui::Widget& parent) -> void {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto edit = std::dynamic_pointer_cast<gui::EditBox>(child)) edits.push_back(edit);
            if (auto drag = std::dynamic_pointer_cast<gui::Drag>(child)) drags.push_back(drag);
            self(self, *child);
        }
    };
    collect(collect, *panel);
    ASSERT_EQ(edits.size(), 1u);
    ASSERT_EQ(drags.size(), 1u) << "the text strip shows the size row";

    edits[0]->setText("Final whistle\n90+3", true);
    root->tick();
    EXPECT_EQ(owner.changes, 1);
    EXPECT_EQ(strip->name(), "Final whistle");
    const float width = strip->transform().right.value() - strip->transform().left.value();
    EXPECT_GT(width, 0.2f) << "refitted to the longer text";

    drags[0]->setValue(2.0f, true);
    EXPECT_EQ(owner.changes, 2);
    EXPECT_NEAR(strip->transform().right.value() - strip->transform().left.value(), width * 2.0f, width * 0.1f);
}

}  // namespace
