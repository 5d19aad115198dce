// The actions category in a program with its video player, on the two-tagging fixture: a tag
// chip lists its events as cells, pages of 50 with the restored page held to the last one, the
// comment box searching once a frame however fast it changes, state colours and the queue count,
// the rubber band queuing once, autoplay walking the queue on the player's end of playback, cuts
// of a result in the directory the output text names, and chips, grid and page kept across visits.

#include <gtest/gtest.h>

#include "app/app_test_support.h"
#include "app/categories/category_registry.h"
#include "app/video_player_factory.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "cards/entity_list/select_entity_popup.h"
#include "cards/video_player/program_video_player.h"
#include "cards/video_player/video_player.h"
#include "cards/video_player/video_player_state.h"
#include "categories/actions/actions_private.h"
#include "categories/actions/registration.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "categories/clip_cutting/registration.h"
#include "clip/clip.h"
#include "clip/io/probe_streams.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "support/actions_fixture.h"
#include "workspace/media/assembling.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"

namespace {

class ActionsCategory : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        categories::actions::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
        f = run(actions_test::buildFixture(ws()));
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::actions);
        app::unregisterCategory(app::CategoryType::clipCutting);
        app::setVideoPlayerFactory({});
    }

    Workspace& ws() { return *program->workspace(); }
    category::Actions::P& actions() {
        auto* category = dynamic_cast<category::Actions*>(program->currentCategory());
        if (!category) throw std::runtime_error("the actions category is not shown");
        return category->state();
    }
    void open() {
        program->switchCategory(app::CategoryType::actions);
        ASSERT_EQ(program->currentCategoryType(), app::CategoryType::actions);
    }
    VideoPlayer& player() { return dynamic_cast<VideoPlayer&>(program->videoPlayer()); }

    // Program frames until the condition holds (media loads and clips finish on other threads).
    template <class Condition>
    bool frames(Condition done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            apptest::fakeNowUs += 16'700;
            program->iterate();
            settle();
            if (i > 20) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    void chooseTag(const db::TagData& tag) { actions().entitiesChosen(ActionFilterKind::tag, {EntityId{*tag.id}}); }

    // Sixty more events of Pass on a third video: with the fixture's, the Pass chip lists 64.
    void addManyPasses() {
        Shared<media::File> video = run(actions_test::savedVideo(ws(), "Training"));
        db::TaggingData many;
        many.mediaUuid = video->uuid().uuid;
        for (int i = 0; i < 60; ++i) many.addEntity(actions_test::event(f.pass.uuid, i * 0.1f, i * 0.1f + 0.05f));
        workspace::taggingSave(ws(), many);
    }

    std::size_t cellCount() { return actions().panel.flowResults->children.size(); }

    actions_test::Fixture f;
};

TEST_F(ActionsCategory, ATagChipListsItsEventsOnEveryAngle) {
    open();
    EXPECT_TRUE(actions().results.empty()) << "no chip, no text, no grid: nothing searched";
    EXPECT_EQ(actions().panel.pageInfo->getText(), "1/0");
    chooseTag(f.shot);
    ASSERT_EQ(actions().results.size(), 3u);
    EXPECT_EQ(cellCount(), 3u);
    EXPECT_EQ(actions().panel.pageInfo->getText(), "1/1");
    EXPECT_EQ(actions().panel.tagRow->children.size(), 2u) << "the chip and the closing flow";

    // The chip's close button: removed after the click has returned, then searched again.
    auto chip = std::dynamic_pointer_cast<gui::Flow>(actions().panel.tagRow->children.front());
    ASSERT_TRUE(chip);
    actions().closeChip(actions().filters->front());
    EXPECT_EQ(actions().filters->size(), 1u) << "posted, not run inside the click";
    ASSERT_TRUE(frames([&] { return actions().filters->empty(); }));
    EXPECT_TRUE(actions().results.empty());
    EXPECT_EQ(actions().panel.tagRow->children.size(), 1u);
}

TEST_F(ActionsCategory, PickersAddChipsOfTheirKind) {
    open();
    category::Actions::P& a = actions();
    a.openEntityPicker(ActionFilterKind::player);
    ASSERT_TRUE(a.entityPopups[1]) << "the players' slot";
    a.entityPopups[1]->confirm({EntityId{*f.alice.id}, EntityId{*f.bob.id}});
    ASSERT_EQ(a.filters->size(), 2u);
    EXPECT_EQ(a.filters->at(0)->kind, ActionFilterKind::player);
    EXPECT_EQ(a.panel.playerRow->children.size(), 3u);
    EXPECT_EQ(a.results.size(), 5u)
        << "either player: the shot on both angles, the pass on both, the second match's shot";
    ASSERT_TRUE(frames([&] { return !a.entityPopups[1]; })) << "the popup closes itself after the choice";

    a.openMediaPicker();
    EXPECT_TRUE(a.selectMediaDialog);
    a.mediaChosen(f.video2->id());
    ASSERT_TRUE(frames([&] { return a.filters->size() == 3; }));
    EXPECT_EQ(a.filters->back()->kind, ActionFilterKind::media);
    EXPECT_EQ(a.panel.mediaRow->children.size(), 2u);
    EXPECT_EQ(a.results.size(), 1u) << "the chosen media's tagging only";
}

TEST_F(ActionsCategory, PagesOfFiftyAndTheRestoredPageHeldToTheLast) {
    addManyPasses();
    open();
    chooseTag(f.pass);
    ASSERT_EQ(actions().results.size(), 64u);
    EXPECT_EQ(cellCount(), 50u);
    actions().pageForward();
    EXPECT_EQ(actions().panel.currentPage, 1);
    EXPECT_EQ(cellCount(), 14u);
    EXPECT_EQ(actions().panel.pageInfo->getText(), "2/2");
    actions().pageForward();
    EXPECT_EQ(actions().panel.currentPage, 1) << "no page after the last";
    const u64 searches = actions().searchCount;
    actions().pageBack();
    EXPECT_EQ(actions().searchCount, searches) << "paging does not search";
    actions().pageForward();

    // Leaving on page 2 and coming back shows page 2 of the same chips.
    program->openWelcome();
    open();
    EXPECT_EQ(actions().panel.currentPage, 1);
    EXPECT_EQ(actions().panel.pageInfo->getText(), "2/2");

    // A new search starts on the first page.
    actions().labelFilter = {f.labelA.uuid};
    actions().refreshResults();
    EXPECT_EQ(actions().panel.currentPage, 0);
    actions().labelFilter.clear();
    actions().refreshResults();
    actions().pageForward();

    // Fewer results on the next visit: the kept page is beyond the end and shows the last one.
    program->openWelcome();
    workspace::taggingRemove(ws(), *f.tagging1->id);
    open();
    ASSERT_EQ(actions().results.size(), 60u);
    EXPECT_EQ(actions().panel.currentPage, 1);
    EXPECT_EQ(cellCount(), 10u);
    EXPECT_EQ(actions().panel.pageInfo->getText(), "2/2");
}

TEST_F(ActionsCategory, ChipsGridAndPageSurviveLeaving) {
    open();
    EXPECT_TRUE(ws().actionsState() == nullptr) << "made by the first visit's end";
    chooseTag(f.shot);
    actions().labelFilter = {f.labelB.uuid};
    actions().refreshResults();
    const ActionFilterList* list = actions().filters.get();
    program->switchCategory(app::CategoryType::mediaList);
    ASSERT_TRUE(ws().actionsState());
    EXPECT_EQ(ws().actionsState()->filters.get(), list) << "the workspace keeps the very list";
    open();
    EXPECT_EQ(actions().filters.get(), list);
    EXPECT_EQ(actions().labelFilter, (std::unordered_set<Uuid>{f.labelB.uuid}));
    EXPECT_EQ(actions().panel.tagRow->children.size(), 2u) << "the chip is shown again";
    EXPECT_EQ(actions().results.size(), 3u);
}

TEST_F(ActionsCategory, TypingSearchesOncePerFrame) {
    open();
    const u64 before = actions().searchCount;
    for (const char* text : {"f", "fo", "fou", "foul"}) actions().panel.commentBox->setText(text, true);
    settle();
    EXPECT_EQ(actions().searchCount, before) << "no search inside the change callbacks";
    EXPECT_TRUE(actions().refreshPending);
    apptest::fakeNowUs += 16'700;
    program->iterate();
    EXPECT_EQ(actions().searchCount, before + 1);
    EXPECT_EQ(actions().results.size(), 3u);
    program->iterate();
    EXPECT_EQ(actions().searchCount, before + 1) << "nothing pending, nothing searched";
}

TEST_F(ActionsCategory, ColoursQueueAndAutoplay) {
    open();
    chooseTag(f.shot);
    chooseTag(f.pass);
    category::Actions::P& a = actions();
    ASSERT_EQ(a.results.size(), 7u);
    Shared<ActionResult> first = a.results[0], angle = a.results[1], third = a.results[2];

    a.queueAddOne(first);
    a.queueAddOne(first);
    a.queueAddOne(third);
    EXPECT_EQ(a.queue.size(), 2u) << "the plus button twice queues once";
    EXPECT_EQ(a.panel.queueCount.lock()->getText(), "Count: 2");
    EXPECT_EQ(a.doneResults.size(), 2u);
    auto colour = [](const Shared<ActionResult>& r) { return r->cellButton.lock()->backgroundColor(); };
    EXPECT_EQ(colour(first).y, QueuedColor.y);
    EXPECT_EQ(colour(angle).w, IdleColor.w) << "the same event on the other angle is not queued";

    // Playing wins over queued, on the cell and on the queue row.
    a.playResult(first);
    EXPECT_EQ(colour(first).x, PlayingColor.x);
    EXPECT_EQ(first->queueButton.lock()->backgroundColor().x, PlayingColor.x);
    ASSERT_TRUE(frames([&] { return player().clip() != nullptr; }));
    EXPECT_TRUE(player().isPlaying());
    ASSERT_TRUE(player().state().rangeStart && player().state().rangeEnd);
    EXPECT_FLOAT_EQ(*player().state().rangeStart, 10.0f);
    EXPECT_FLOAT_EQ(*player().state().rangeEnd, 14.0f);

    // The rubber band over the first two cells queues the angle once; a second band adds nothing.
    auto band = [&](const Shared<ActionResult>& from, const Shared<ActionResult>& to) {
        Vec2f a0 = from->cell.lock()->getAbsolutePosition();
        Vec2f b0 = to->cell.lock()->getAbsolutePosition();
        return Vec4f{a0.x + 1, a0.y + 1, b0.x - a0.x + 2, b0.y - a0.y + 2};
    };
    program->guiRoot()->processLayout({});
    a.selectByRectangle(band(first, angle));
    EXPECT_EQ(a.queue.size(), 3u);
    EXPECT_EQ(colour(angle).y, QueuedColor.y);
    a.selectByRectangle(band(first, angle));
    EXPECT_EQ(a.queue.size(), 3u);
    EXPECT_EQ(a.panel.queueCount.lock()->getText(), "Count: 3");

    // Autoplay: the end of the last queued result starts the first; off, nothing starts.
    a.playResult(angle);
    ASSERT_TRUE(frames([&] { return player().clip() != nullptr; }));
    EXPECT_FLOAT_EQ(*player().state().rangeStart, 10.0f + actions_test::Fixture::StreamShift);
    player().setPaused(true);
    player().endReached.emit();
    EXPECT_EQ(a.nowPlaying.lock(), first) << "wrapped from the last entry to the first";
    ASSERT_TRUE(frames([&] { return player().clip() != nullptr; }));
    player().setPaused(true);
    player().endReached.emit();
    EXPECT_EQ(a.nowPlaying.lock(), third);
    a.autoplay.set(false);
    ASSERT_TRUE(frames([&] { return player().clip() != nullptr; }));
    player().setPaused(true);
    player().endReached.emit();
    EXPECT_EQ(a.nowPlaying.lock(), third);

    a.queueClear();
    EXPECT_TRUE(a.queue.empty());
    EXPECT_EQ(a.panel.queueCount.lock()->getText(), "Count: 0");
    EXPECT_EQ(colour(third).x, PlayingColor.x) << "still the one playing";
    EXPECT_EQ(colour(first).w, IdleColor.w);
}

TEST_F(ActionsCategory, CutsGoWhereTheOutputTextSays) {
    Shared<media::Directory> clips = ws().rootDirectory()->addChild();
    clips->setName("Clips");
    ws().setCurrentDirectory(clips);
    open();
    EXPECT_EQ(actions().panel.saveDirText->getText(), "New clips go to: " + clips->pathText());
    chooseTag(f.shot);
    category::Actions::P& a = actions();
    Shared<ActionResult> angle = a.results[1];

    a.cutResult(angle, category::CutMode::cutAndContinue);
    ASSERT_TRUE(frames([&] { return a.lastCut != nullptr; }));
    auto first = std::dynamic_pointer_cast<media::Cut>(a.lastCut);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->submedia());
    EXPECT_EQ(first->submedia()->path(), f.stream->path()) << "the angle's own video";
    EXPECT_FLOAT_EQ(first->cutBegin(), 10.0f + actions_test::Fixture::StreamShift);
    EXPECT_FLOAT_EQ(first->cutEnd(), 14.0f + actions_test::Fixture::StreamShift);
    EXPECT_EQ(first->directory().lock(), clips);
    EXPECT_EQ(first->name(), "Action [0:10 - 0:14] Match one, behind the goal");

    a.lastCut.reset();
    a.cutResult(angle, category::CutMode::cutAndContinue);
    ASSERT_TRUE(frames([&] { return a.lastCut != nullptr; }));
    EXPECT_EQ(a.lastCut->name(), "Action [0:10 - 0:14] Match one, behind the goal (1)");
    EXPECT_EQ(a.doneResults.size(), 1u) << "cut twice, done once";

    // Cut and render: the render window opens on the new cut.
    a.lastCut.reset();
    a.cutResult(a.results[0], category::CutMode::cutAndRender);
    ASSERT_TRUE(frames([&] { return a.lastCut != nullptr; }));
    ASSERT_TRUE(a.encoderWindow);
    EXPECT_TRUE(a.encoderWindow->window.lock()) << "the render window is open";
    a.encoderWindow->close();

    // An event running past the end of its video ends the cut there.
    Shared<ActionResult> late = std::make_shared<ActionResult>(*a.results[0]);
    late->begin = 6;
    late->end = actions_test::VideoSeconds + 20;
    a.lastCut.reset();
    a.cutResult(late, category::CutMode::cutAndContinue);
    ASSERT_TRUE(frames([&] { return a.lastCut != nullptr; }));
    EXPECT_NEAR(std::dynamic_pointer_cast<media::Cut>(a.lastCut)->cutEnd(), actions_test::VideoSeconds, 0.2f);

    // A montage cannot be cut.
    Shared<media::Media> montage = workspace::createAssemblingMedia(ws(), {});
    WatcherMaster scope;
    ASSERT_TRUE(run(workspace::mediaSave(ws(), scope, montage, {})));
    Shared<ActionResult> ofMontage = std::make_shared<ActionResult>(*a.results[0]);
    ofMontage->mediaUuid = montage->uuid().uuid;
    a.lastCut.reset();
    const std::size_t loaded = ws().loadedMedias().size();
    a.cutResult(ofMontage, category::CutMode::cutAndContinue);
    frames([] { return false; }, 100);
    EXPECT_EQ(a.lastCut, nullptr);
    EXPECT_EQ(ws().loadedMedias().size(), loaded) << "nothing created";
    bool refused = false;
    std::function<void(gui::Widget&)> find = [&](gui::Widget& w) {
        if (auto* note = dynamic_cast<gui::Notification*>(&w); note && note->messageText())
            refused |= note->messageText()->getText() == "Only events of video files and cuts can be cut";
        for (const Shared<gui::Widget>& child : w.children) find(*child);
    };
    find(*program->guiRoot());
    EXPECT_TRUE(refused) << "ACTIONS.FILE_CUT_ONLY shown";
}

}  // namespace

namespace {

// "Switch to cut mode": the clip cutting category opens on the result's video with the result's
// range and name and no media list; once its cuts are saved it comes back here through its
// completion, with the chips as they were.
TEST_F(ActionsCategory, SwitchToCutModeOpensClipCuttingAndComesBackOnceTheCutsAreSaved) {
    categories::clip_cutting::registerCategories();
    open();
    chooseTag(f.shot);
    Shared<ActionResult> result = actions().results[0];
    const float begin = result->begin + result->shift;
    const float end = result->end + result->shift;
    actions().cutResult(result, category::CutMode::switchToCutMode);
    auto cutting = [&]() -> category::ClipCutting::P* {
        auto* shown = dynamic_cast<category::ClipCutting*>(program->currentCategory());
        return shown ? &shown->p() : nullptr;
    };
    ASSERT_TRUE(frames([&] { return cutting() && cutting()->clip && !cutting()->ranges.empty(); }));
    category::ClipCutting::P& p = *cutting();
    EXPECT_EQ(p.mediaList, nullptr);
    ASSERT_EQ(p.ranges.size(), 1u);
    EXPECT_FLOAT_EQ(p.ranges.front()->start, begin);
    EXPECT_FLOAT_EQ(p.ranges.front()->end, end);
    EXPECT_EQ(p.proposedClipName().rfind("Action [", 0), 0u) << p.proposedClipName();

    const std::size_t cutsBefore = workspace::mediaListByType(ws(), media::Type::cut).size();
    p.cutRanges("Back", ws().rootDirectory(), false);
    ASSERT_TRUE(frames([&] { return program->currentCategoryType() == app::CategoryType::actions; }));
    EXPECT_EQ(workspace::mediaListByType(ws(), media::Type::cut).size(), cutsBefore + 1);
    EXPECT_FALSE(actions().results.empty()) << "the chips survived the visit";
}

}  // namespace
