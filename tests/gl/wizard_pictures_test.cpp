// Pictures of the new-project pieces over the main window: wizard_create.png (the wizard's
// window with the create step on the montage kind), name_builder.png (the token rows, brackets
// and the live preview) and tracks_view.png (five track headers beside a scrolled timeline).

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "cards/name_builder/name_builder_popup.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_panel.h"
#include "cards/timeline/timeline_view.h"
#include "cards/timeline/tracks_view.h"
#include "cards/video_player/player_host.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/tabs.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "program/keybindings/default_keybindings.h"
#include "program/keybindings/keybinding_container.h"
#include "program/settings.h"
#include "util/text/font.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

class WizardPictureHost : public ws_test::FakeHost {
public:
    std::string translate(std::string_view key) override {
        return language ? language->translate(key) : std::string(key);
    }
    Settings* programSettings() override { return &settings; }
    Localisation* language = nullptr;
    Settings settings;
};

class WizardTimelineHost final : public PlayerHost {
public:
    explicit WizardTimelineHost(gui::Root& root) : root_(root) { buildDefaultKeybindings(bindings); }
    gui::Root& guiRoot() override { return root_; }
    Settings& settings() override { return settingsRecord; }
    KeybindingContainer& keybindings() override { return bindings; }
    Font& fontRegular() override { return *root_.findFont("regular"); }
    Font& fontThick() override { return *root_.findFont("thick"); }
    EntityShader* entityShader() override { return nullptr; }
    bool isVideoPlayerPlaying() override { return false; }
    void setVideoPlayerPaused(bool) override {}

    Settings settingsRecord;
    KeybindingContainer bindings{"root", ""};

private:
    gui::Root& root_;
};

class WizardPictures : public guitest::MainWindowPicture {
protected:
    WizardPictures() : MainWindowPicture(1000, 700) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host.language = &language;
        std::filesystem::create_directories(dir.file("ws"));
        ws = workspace::makeWorkspace(&host, dir.file("ws"));
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<gui::Empty>(*root);
        backdrop->setRect({0, 0}, {1000, 700});
    }
    void TearDown() override {
        handle.reset();
        drawScope.cancelAll();
        tracks.reset();
        area.reset();
        view.reset();
        timeline.reset();
        timelineHost.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    ws_test::TempDir dir;
    WizardPictureHost host;
    Shared<Workspace> ws;
    Shared<gui::Empty> backdrop;
    uniqptr<NameBuilderHandle> handle;
    uniqptr<WizardTimelineHost> timelineHost;
    uniqptr<Timeline> timeline;
    Shared<TimelineView> view;
    Shared<TimelineArea> area;
    uniqptr<TracksView> tracks;
    WatcherMaster drawScope;
};

TEST_F(WizardPictures, TheCreateStepOnTheMontageKind) {
    // The wizard's window as the category builds it over a 1000 x 700 main window.
    gui::WindowParams params;
    params.titleBar = true;
    params.size = Vec2f{820, 520};
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*root, params);
    window->setTitle("Projects in ws", false);
    gui::XmlLayout layout = gui::loadLayout(*window->getContent(), "layouts/category/wizard/wizard.xml");
    layout.get<gui::Tabs>("tabs")->selectTab("recent_projects");
    Shared<gui::Widget> step = layout.getElementById("step_parent");
    ASSERT_TRUE(step);
    gui::XmlLayout create = gui::loadLayout(*step, "layouts/category/wizard/step_create_project.xml");
    create.get<gui::DropdownList>("dropdown_type")->select("montage", false, true);
    create.get<gui::EditBox>("eb_name")->setText(language.translate("MONTAGE"), false);
    for (const char* id : {"but_import_new_file", "but_use_imported", "but_import_cloud"})
        create.get<gui::Button>(id)->setVisible(false);
    window->center();
    const Pixels pixels = render(10);
    pixels.savePng("wizard_create.png");
}

TEST_F(WizardPictures, TheNameBuilderWithItsPreview) {
    NameBuilderRules rules;
    rules.initForActions(*ws);
    for (auto& token : rules.args)
        if (token.name == "media_name" || token.name == "comment") token.brackets_disabled = true;
    handle = std::make_unique<NameBuilderHandle>();
    handle->open(
        *root, *ws, {std::move(rules), true}, [] {},
        [](const NameBuilderRules& r) {
            NameBuilderEventTexts event;
            event.tagName = "Goal";
            event.startSeconds = 12.0;
            event.endSeconds = 20.0;
            event.labelNames = {"Counter"};
            event.playerNames = {"Player 7"};
            event.mediaName = "Match 1";
            return r.compose(event, false, 1);
        },
        [](NameBuilderRules) {});
    NameBuilderCard& card = *handle->card();
    EXPECT_EQ(card.textPreview->getText(), "1 [Goal] [0:12 - 0:20] Counter Player 7 Match 1");
    auto window = std::dynamic_pointer_cast<gui::Window>(handle->window());
    ASSERT_TRUE(window);
    window->setPosition({240, 60});
    const Pixels pixels = render(10);
    // Icons and labels in their columns; the walk-through on X takes first_hour_clip_names.png.
    pixels.savePng("name_builder.png");
}

TEST_F(WizardPictures, FiveTrackHeadersBesideAScrolledTimeline) {
    timelineHost = std::make_unique<WizardTimelineHost>(*root);
    Shared<gui::Empty> panel = gui::makeChild<gui::Empty>(*backdrop);
    panel->setRect({200, 200}, {760, 300});
    buildTimelinePanel(*timelineHost, nullptr, panel, view, area);
    TimelineOptions options;
    options.rowHeight = 40;
    timeline = std::make_unique<Timeline>(*timelineHost, options);
    timeline->ensureTrackCount(8);
    for (u64 n = 0; n < 8; ++n) {
        TimelineEntity* bar = timeline->getOrCreateEntity(0x100 + n);
        timeline->setEntityRow(bar, static_cast<i32>(n), false);
        timeline->setEntityRange(
            {bar, 0.5f + 0.4f * static_cast<float>(n), 3.0f + 0.3f * static_cast<float>(n), false, false});
    }
    area->setOnDraw(drawScope, [this](gui::Painter& p) { timeline->render(p, *area, *view, false); });
    render(2);
    Shared<gui::Empty> column = gui::makeChild<gui::Empty>(*backdrop);
    const Vec2f areaTop = area->widget().getAbsolutePosition();
    // From the top of the third row to the bottom of the seventh once scrolled by a row and a half.
    column->setRect({40, areaTop.y + 20.0f}, {150, 199});
    tracks = std::make_unique<TracksView>(*column, *area, *timeline, [this](i32 row, gui::Widget& cell) {
        gui::makeChild<gui::Text>(cell)->setText(fmt::format("  Track {}", row + 1));
    });
    area->setVerticalOffset(true, -60.0f);
    render(2);
    EXPECT_EQ(tracks->rows().size(), 5u);
    const Pixels pixels = render(4);
    pixels.savePng("tracks_view.png");
}

}  // namespace
