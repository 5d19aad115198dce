// The strip settings panel: which controls each kind gets, the angle presets, the transition
// buttons, and presets saved, loaded (the strip's place and name kept) and refused when missing.

#include <cmath>
#include <fstream>
#include <iterator>

#include "assembling/manager/track.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_color_panel.h"
#include "assembling/strip/strip_settings_panel.h"
#include "assembling/strip/strip_text.h"
#include "assembling/strip/strip_timer.h"
#include "assembling/strip/strip_timer_panel.h"
#include "assembling/strip/transition_window.h"
#include "assembling_test_support.h"
#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "support/log_capture.h"
#include "visual/text_settings_panel.h"
#include "workspace/workspace_init.h"

namespace {

using assembling::Strip;

class RecordingEditor final : public assembling::StripSettingsOwner {
public:
    void markChanged() override { ++changes; }
    void selectStrip(const Shared<Strip>& strip) override { selected = strip; }
    gui::Widget* windowParent() override { return parent; }
    int changes = 0;
    Shared<Strip> selected;
    gui::Widget* parent = nullptr;
};

class StripSettingsPanel : public assembling_test::MontageFixture {
protected:
    void SetUp() override {
        for (std::string_view path :
             {assembling::StripGeneralLayout, assembling::StripColorLayout, assembling::StripTimerLayout,
              visual::TextSettingsLayout, assembling::TransitionWindowLayout}) {
            std::ifstream layout(std::string(test_paths::sourceDir()) + "/resources/" + std::string(path));
            resources[std::string(path)] = std::string(std::istreambuf_iterator<char>(layout), {});
        }
        MontageFixture::SetUp();
        panel = add(*root, {0, 0}, {320, 1400});
        editor.parent = root.get();
    }
    void TearDown() override {
        editor.transitionWindow.reset();
        editor.selected.reset();
        panel.reset();
        watchers.cancelAll();
        MontageFixture::TearDown();
    }

    template <class T>
    void collect(gui::Widget& parent, std::vector<Shared<T>>& out) {
        for (const Shared<gui::Widget>& child : parent.children) {
            if (auto typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
            collect(*child, out);
        }
    }
    // Whether the panel shows a text with that translation key (the root has no language: the
    // key is the text).
    bool showsLabel(std::string_view key) {
        std::vector<Shared<gui::Text>> texts;
        collect(*panel, texts);
        for (const Shared<gui::Text>& text : texts) {
            if (text->getText() == key) return true;
        }
        return false;
    }
    Shared<gui::Button> buttonWithText(std::string_view label) {
        std::vector<Shared<gui::Button>> buttons;
        collect(*panel, buttons);
        // The button's caption is its child text.
        for (const Shared<gui::Button>& button : buttons) {
            std::vector<Shared<gui::Text>> texts;
            collect(*button, texts);
            for (const Shared<gui::Text>& text : texts) {
                if (text->getText() == label) return button;
            }
        }
        return nullptr;
    }
    Shared<Strip> make(assembling::StripType type) {
        Shared<Strip> made;
        const auto keep = [&](Shared<Strip> strip) { made = std::move(strip); };
        if (type == assembling::StripType::text) manager->createTextStrip(keep);
        if (type == assembling::StripType::color) manager->createColorStrip(keep);
        if (type == assembling::StripType::timer) manager->createTimerStrip(keep);
        return made;
    }
    void build(const Shared<Strip>& strip) {
        assembling::buildStripSettingsPanel(strip, watchers, *panel, editor, *ws);
        root->tick();
    }

    Shared<gui_test::TestWidget> panel;
    RecordingEditor editor;
    WatcherMaster watchers;
};

TEST_F(StripSettingsPanel, EachKindGetsItsControls) {
    struct Case {
        assembling::StripType type;
        bool crop;
        bool alternativeName;
    };
    for (const Case c :
         {Case{assembling::StripType::text, true, false}, Case{assembling::StripType::color, false, true},
          Case{assembling::StripType::timer, false, false}}) {
        SCOPED_TRACE(std::string(assembling::stripTypeName(c.type)));
        panel->clearChildren();
        build(make(c.type));
        EXPECT_TRUE(showsLabel("ASSEMBLING.SCALE")) << "every kind here has a picture";
        EXPECT_EQ(showsLabel("ASSEMBLING.ALTERNATIVE_NAME"), c.alternativeName);
        // "ASSEMBLING.TOP" heads the placement row and, with crops, the crop row.
        std::vector<Shared<gui::Text>> texts;
        collect(*panel, texts);
        const auto tops = std::count_if(texts.begin(), texts.end(), [](const Shared<gui::Text>& text) {
            return text->getText() == "ASSEMBLING.TOP";
        });
        EXPECT_EQ(tops, c.crop ? 2 : 1);
    }
}

TEST_F(StripSettingsPanel, TheAnglePresetsAndTheTransitionButtons) {
    const Shared<Strip> strip = make(assembling::StripType::color);
    build(strip);
    const Shared<gui::Button> quarter = buttonWithText("90°");
    ASSERT_TRUE(quarter);
    quarter->click();
    root->tick();
    EXPECT_EQ(strip->transform().angle.value(), 1.5707964f);
    EXPECT_EQ(editor.changes, 1);

    // The alternative name renames the strip and its bar.
    std::vector<Shared<gui::EditBox>> edits;
    collect(*panel, edits);
    ASSERT_FALSE(edits.empty());
    edits.back()->setText("Backdrop", true);
    root->tick();
    EXPECT_EQ(strip->name(), "Backdrop");

    EXPECT_FALSE(strip->transition_in.enabled);
    std::vector<Shared<gui::Button>> buttons;
    collect(*panel, buttons);
    Shared<gui::Button> transitionIn;
    for (const Shared<gui::Button>& button : buttons) {
        if (button->dimensions == Vec2f{40.0f, 40.0f}) {
            transitionIn = button;
            break;
        }
    }
    ASSERT_TRUE(transitionIn);
    transitionIn->click();
    root->tick();
    ASSERT_TRUE(editor.transitionWindow) << "the editor keeps the window";
    EXPECT_TRUE(strip->transition_in.enabled) << "opening turns it on";
}

TEST_F(StripSettingsPanel, PresetsSaveLoadAndReplaceButKeepThePlaceAndName) {
    const workspace::InitDatabaseResult opened = ws_test::run(*ws, workspace::init(*ws, {}));
    ASSERT_TRUE(opened.isOk()) << opened.message();
    const Shared<Strip> source = make(assembling::StripType::text);
    auto& text = static_cast<assembling::StripText&>(*source);
    text.appearance.text = "First";
    assembling::saveState(*source, *ws, "title");
    text.appearance.text = "Second";
    text.appearance.color = {1.0f, 0.0f, 0.0f};
    assembling::saveState(*source, *ws, "title");
    EXPECT_EQ(ws->objectStateNames(workspace::ObjectStateType::assemblingStrip, "text"),
              std::vector<std::string>{"title"});

    const Shared<Strip> target = make(assembling::StripType::text);
    target->setPosition(90);
    target->setName("Kept");
    const Uuid uuid = target->uuid();
    const i32 row = manager->trackRowIndex(*target->track);
    ASSERT_TRUE(ws_test::run(*ws, assembling::loadState(target, "title", *ws, true, &editor)));
    const auto& loaded = static_cast<assembling::StripText&>(*target);
    EXPECT_EQ(loaded.appearance.text, "Second") << "the later content";
    EXPECT_EQ(loaded.appearance.color, (Vec3f{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(target->getPosition(), 90);
    EXPECT_EQ(target->knownDuration(), std::optional<u64>(60));
    EXPECT_EQ(target->uuid(), uuid);
    EXPECT_EQ(manager->trackRowIndex(*target->track), row);
    EXPECT_EQ(editor.selected, target) << "the panel is rebuilt";
    EXPECT_EQ(editor.changes, 1);

    LogCapture log;
    EXPECT_FALSE(ws_test::run(*ws, assembling::loadState(target, "missing", *ws, true, &editor)));
    EXPECT_NE(log.take().find("Failed to load state"), std::string::npos);
}

}  // namespace
