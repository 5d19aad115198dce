// The actions category drawn in a program window on SDL's offscreen driver, into
// build/test-output/actions.png: chips in all five rows, the label grid with two labels on, a page
// of result cells with their thumbnails (one playing, two queued) and the queue panel with its
// count in the settings panel.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/video_player/program_video_player.h"
#include "cards/video_player/video_player.h"
#include "categories/actions/actions_private.h"
#include "categories/actions/actions_search.h"
#include "categories/actions/registration.h"
#include "categories/welcome/registration.h"
#include "clip/io/probe_streams.h"
#include "gui/program_window.h"
#include "gui/widgets/text.h"
#include "gui_render_fixture.h"
#include "program_picture_fixture.h"
#include "support/actions_fixture.h"
#include "workspace/labels.h"

namespace {

constexpr int Width = 1600;
constexpr int Height = 900;

class ActionsPicture : public gltest::ProgramPicture {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (!renderer) GTEST_SKIP() << "no renderer";
        // The player decodes and the cells load their thumbnails on other threads.
        framePause = std::chrono::milliseconds(3);
        categories::welcome::registerCategories();
        categories::actions::registerCategories();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        startProgram(Width, Height);
    }
    void TearDown() override {
        stopProgram();
        app::unregisterCategory(app::CategoryType::actions);
        app::setVideoPlayerFactory({});
        RendererTest::TearDown();
    }
};

TEST_F(ActionsPicture, ChipsGridCellsAndQueue) {
    ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    Workspace& ws = *program->workspace();
    actions_test::Fixture f = run(actions_test::buildFixture(ws));
    // A training session with more events of both labels, so that the page holds several cells.
    Shared<media::File> training = run(actions_test::savedVideo(ws, "Training"));
    db::TaggingData session;
    session.mediaUuid = training->uuid().uuid;
    for (int i = 0; i < 7; ++i) {
        tagging_data::TagEntity e = actions_test::event(i % 2 ? f.pass.uuid : f.shot.uuid, 2.0f + i * 3.5f,
                                                        4.5f + i * 3.5f);
        e.players = {i % 2 ? f.bob.uuid : f.alice.uuid};
        e.labels = {{f.labelA.uuid, ""}, {f.labelB.uuid, i % 3 ? "" : "far post"}};
        e.team = i % 2 ? f.away.uuid : f.home.uuid;
        if (i % 2 == 0) e.commentId = session.addComment(i == 0 ? "Pressing wins the ball" : "Cross from the left");
        session.addEntity(std::move(e));
    }
    workspace::taggingSave(ws, session);
    workspace::labelOrderSave(
        ws, {{f.labelA.uuid, LabelIcon::smile}, {f.labelB.uuid, LabelIcon::heart}, {f.labelC.uuid, LabelIcon::frown}});

    // The kept state: chips of every kind and two labels of the grid on.
    auto state = std::make_shared<ActionsState>();
    state->filters = std::make_shared<ActionFilterList>();
    auto chip = [&](ActionFilterKind kind, exporter3::EntityKind entity, const Uuid& uuid) {
        auto filter = std::make_shared<ActionFilter>();
        filter->kind = kind;
        filter->entity = exporter3::EntityUuid(entity, uuid);
        state->filters->push_back(filter);
    };
    chip(ActionFilterKind::tag, exporter3::EntityKind::Tag, f.shot.uuid);
    chip(ActionFilterKind::tag, exporter3::EntityKind::Tag, f.pass.uuid);
    chip(ActionFilterKind::team, exporter3::EntityKind::Team, f.home.uuid);
    chip(ActionFilterKind::team, exporter3::EntityKind::Team, f.away.uuid);
    chip(ActionFilterKind::label, exporter3::EntityKind::Label, f.labelA.uuid);
    chip(ActionFilterKind::player, exporter3::EntityKind::Player, f.alice.uuid);
    chip(ActionFilterKind::player, exporter3::EntityKind::Player, f.bob.uuid);
    for (const Shared<media::File>& media : {f.video1, training}) {
        auto filter = std::make_shared<ActionFilter>();
        filter->kind = ActionFilterKind::media;
        filter->media = media;
        state->filters->push_back(filter);
    }
    state->labelFilter = {f.labelA.uuid, f.labelB.uuid};
    ws.actionsState() = state;

    program->switchCategory(app::CategoryType::actions);
    auto* category = dynamic_cast<category::Actions*>(program->currentCategory());
    ASSERT_TRUE(category);
    category::Actions::P& a = category->state();
    ASSERT_GE(a.results.size(), 5u);
    a.playResult(a.results[0]);
    a.queueAddOne(a.results[1]);
    a.queueAddOne(a.results[3]);
    EXPECT_EQ(a.panel.queueCount.lock()->getText(), "Count: 2");

    VideoPlayer& player = dynamic_cast<VideoPlayer&>(program->videoPlayer());
    ASSERT_TRUE(frames([&] { return player.clip() != nullptr; }, 400));
    player.setPaused(true);
    // Thumbnails are asked for by the cells that are drawn: the first few of the page.
    auto thumbnails = [&] {
        return std::count_if(a.results.begin(), a.results.end(), [](const auto& r) { return r->thumbnail != nullptr; });
    };
    EXPECT_TRUE(frames([&] { return thumbnails() >= 4; }, 400)) << thumbnails() << " thumbnails";
    // The queue rows show the thumbnails their cells loaded.
    a.buildQueuePanel();
    // The panes' sliding ends.
    frames([] { return false; }, 60);

    gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
    ASSERT_TRUE(windows && windows->size() > 0);
    guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
    const std::string file = picture.savePng("actions.png");
    EXPECT_FALSE(file.empty());
}

}  // namespace
