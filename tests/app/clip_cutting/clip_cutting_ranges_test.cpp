// The clip cutting category in a program: its faces, the ranges on its timeline with their undo
// (on an injected clock), and the timeline following the player's frame.

#include "clip_cutting_support.h"

#include "cards/media_list/card_media_list.h"
#include "cards/timeline/timeline_view.h"
#include "gui/event.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "gui/widgets/text.h"
#include "program/key_names.h"
#include "program/settings.h"

namespace {

using Ranges = std::vector<std::pair<float, float>>;

class ClipCuttingFaces : public cliptest::ClipCuttingProgram {
protected:
    bool bottomPanelShown() { return program->mainSplitTopBottom()->isSecondVisible(); }
    gui::Event key(std::string_view name) {
        WindowEvent event = WindowEvent::make(WindowEventKind::KeyDown);
        event.key = {0, getKeyCode(name), 0};
        return gui::Event(event);
    }
};

TEST_F(ClipCuttingFaces, WithoutParametersTheMediaListOffersVideosAndCutsOnly) {
    const MediaID video = importVideo();
    const MediaID cut = makeCut(video, 20.0f, 50.0f, "Kick-off");
    open({});
    ASSERT_NE(p().mediaList, nullptr);
    EXPECT_FALSE(bottomPanelShown());
    EXPECT_FALSE(program->isSettingsPanelOpen());
    ASSERT_TRUE(framesUntil([&] {
        const std::vector<MediaID> listed = p().mediaList->listedMediaIds();
        return std::count(listed.begin(), listed.end(), video) && std::count(listed.begin(), listed.end(), cut);
    }));

    // A pick loads the video: the whole clip is the first range, the panels show.
    p().startSelectMedia(video);
    ASSERT_TRUE(waitForVideo());
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));
    EXPECT_TRUE(bottomPanelShown());
    EXPECT_TRUE(program->isSettingsPanelOpen());
}

TEST_F(ClipCuttingFaces, AGivenMediaLoadsWithoutTheListAndNoMediaWithoutTheListShowsNothing) {
    const MediaID video = importVideo();
    openMedia(video);
    EXPECT_EQ(p().mediaList, nullptr);
    EXPECT_EQ(player().clip(), p().clip.get());

    category::ClipCuttingArgs args;
    args.showMediaList = false;
    open(std::move(args));
    frames(5);
    EXPECT_EQ(p().mediaList, nullptr);
    EXPECT_EQ(p().clip, nullptr);
    EXPECT_EQ(player().clip(), nullptr);
    EXPECT_FALSE(bottomPanelShown());
    EXPECT_FALSE(program->isSettingsPanelOpen());
}

TEST_F(ClipCuttingFaces, ResetAsksFirstAndNoKeepsTheRanges) {
    openMedia(importVideo());
    dragRange(0, 10.0f, 20.0f);
    ASSERT_EQ(rangeTimes(), (Ranges{{10.0f, 20.0f}}));

    p().resetButton->click();
    frames(2);
    answer(1);
    EXPECT_EQ(rangeTimes(), (Ranges{{10.0f, 20.0f}}));

    p().resetButton->click();
    frames(2);
    answer(0);
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));
}

TEST_F(ClipCuttingFaces, TheCutKeyCutsUnlessATextInputHasTheKeys) {
    openMedia(importVideo());
    seekTo(30.0f);

    Shared<gui::EditBox> box = gui::makeChild<gui::EditBox>(*program->categoryPanel());
    box->focus();
    ASSERT_TRUE(program->guiRoot()->isEditBoxFocused());
    p().onKey(key("s"));
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}})) << "a key typed into a text goes to the timeline";

    box->removeFromParent();
    program->guiRoot()->setFocused(nullptr);
    ASSERT_FALSE(program->guiRoot()->isEditBoxFocused());
    EXPECT_TRUE(p().onKey(key("s")));
    EXPECT_EQ(rangeTimes(), (Ranges{{30.0f, 60.0f}, {0.0f, 30.0f}}));
}

class ClipCuttingRanges : public cliptest::ClipCuttingProgram {
protected:
    // The texts of the list's rows, top to bottom.
    static std::vector<std::string> listTexts(gui::Widget& widget) {
        std::vector<std::string> texts;
        for (const Shared<gui::Widget>& child : widget.children) {
            if (auto* text = dynamic_cast<gui::Text*>(child.get())) texts.push_back(text->getText());
            for (std::string& inner : listTexts(*child)) texts.push_back(std::move(inner));
        }
        return texts;
    }
};

TEST_F(ClipCuttingRanges, CutHereSplitsTheRangeUnderThePlayPositionOnly) {
    openMedia(importVideo());
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));

    seekTo(0.0f);
    p().cutHere();
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}})) << "on the range's start";

    seekTo(30.0f);
    p().cutHere();
    EXPECT_EQ(rangeTimes(), (Ranges{{30.0f, 60.0f}, {0.0f, 30.0f}})) << "latest start first";
    EXPECT_EQ(listTexts(*p().rangeList), (std::vector<std::string>{"0:30 - 1:00", "0:00 - 0:30"}));

    nowMs += 1000;
    p().cutHere();
    EXPECT_EQ(rangeTimes(), (Ranges{{30.0f, 60.0f}, {0.0f, 30.0f}})) << "on the boundary of two ranges";
}

TEST_F(ClipCuttingRanges, CloseCutsAreOneUndoStepAndADragIsOne) {
    openMedia(importVideo());
    seekTo(20.0f);
    p().cutHere();
    nowMs += 200;
    seekTo(40.0f);
    p().cutHere();
    EXPECT_EQ(rangeTimes().size(), 3u);
    EXPECT_EQ(p().undoStack.size(), 1u) << "two cuts within 500 ms";
    p().undo();
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));
    EXPECT_TRUE(p().undoStack.empty());

    // A continuous drag: one snapshot at its start; another after a second of quiet.
    nowMs += 5000;
    dragRange(0, 5.0f, 60.0f);
    nowMs += 100;
    dragRange(0, 6.0f, 60.0f);
    nowMs += 100;
    dragRange(0, 7.0f, 60.0f);
    EXPECT_EQ(p().undoStack.size(), 1u);
    nowMs += 1500;
    dragRange(0, 8.0f, 50.0f);
    EXPECT_EQ(p().undoStack.size(), 2u);
    EXPECT_EQ(rangeTimes(), (Ranges{{8.0f, 50.0f}}));
    p().undo();
    EXPECT_EQ(rangeTimes(), (Ranges{{7.0f, 60.0f}}));
    p().undo();
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));
}

TEST_F(ClipCuttingRanges, RemovingEveryRangeLeavesTheInitialOne) {
    openMedia(importVideo());
    for (float at : {10.0f, 25.0f, 45.0f}) {
        seekTo(at);
        nowMs += 1000;
        p().cutHere();
    }
    ASSERT_EQ(rangeTimes().size(), 4u);
    p().toggleSelectAll();
    EXPECT_EQ(p().selectedRanges().size(), 4u);
    p().removeSelectedRanges();
    EXPECT_EQ(rangeTimes(), (Ranges{{0.0f, 60.0f}}));
    EXPECT_EQ(p().timeline->trackCount(), 1u);
}

TEST_F(ClipCuttingRanges, TheUndoStackKeepsTheLast300Snapshots) {
    openMedia(importVideo());
    p().pushUndo();
    // The later snapshots differ from the first.
    p().ranges.front()->end = 59.0f;
    for (int i = 0; i < 300; ++i) {
        nowMs += 600;
        p().pushUndo();
    }
    ASSERT_EQ(p().undoStack.size(), 300u);
    for (const auto& snapshot : p().undoStack) EXPECT_EQ(snapshot->front().second, 59.0f);
}

TEST_F(ClipCuttingRanges, AShortPresetShowsAOneSecondBarAndOverlapsTakeSeparateRows) {
    const MediaID video = importVideo();
    category::ClipCuttingArgs args;
    args.media = video;
    args.start = 10.0f;
    args.end = 10.2f;
    open(std::move(args));
    EXPECT_EQ(rangeTimes(), (Ranges{{10.0f, 10.2f}})) << "the range keeps its times until its bar changes";
    TimelineEntity* bar = p().barOf(*p().ranges.front());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->end, 11.0f);
    EXPECT_NEAR(p().clip->currentTime(), 10.0f, 0.11f) << "the clip is sought to the range's start";

    p().resetRanges();
    EXPECT_EQ(rangeTimes(), (Ranges{{10.0f, 11.0f}}));

    // Cutting 0.4 s after the start: a first piece of a second overlapping the second piece,
    // which grows to a second too.
    seekTo(10.4f);
    p().cutHere();
    ASSERT_EQ(rangeTimes().size(), 2u);
    EXPECT_NEAR(rangeTimes()[0].first, 10.4f, 0.01f);
    EXPECT_NEAR(rangeTimes()[0].second, 11.4f, 0.01f);
    EXPECT_EQ(rangeTimes()[1], (std::pair{10.0f, 11.0f}));
    TimelineEntity* first = p().barOf(*p().ranges[0]);
    TimelineEntity* second = p().barOf(*p().ranges[1]);
    EXPECT_NE(first->track, second->track);

    // Near the end the bar is cut off at the duration.
    p().addRange(59.5f, 62.0f);
    EXPECT_EQ(rangeTimes().front(), (std::pair{59.5f, 60.0f}));
}

TEST_F(ClipCuttingRanges, TheDurationLineFollowsTheChangedRange) {
    openMedia(importVideo());
    dragRange(0, 5.5f, 72.0f);
    EXPECT_EQ(p().durationText->getText(), "Selected range: 0 minutes 54 seconds (from 0:05 to 1:00)");
    dragRange(0, 0.0f, 1.0f);
    EXPECT_EQ(p().durationText->getText(), "Selected range: 0 minutes 01 second (from 0:00 to 0:01)");
}

class ClipCuttingCallbacks : public cliptest::ClipCuttingProgram {
protected:
    // The view 200 pixels wide at 4 pixels per frame (50 frames shown), then the player at `frame`.
    float scrollAfterFollowing(int frame) {
        p().clip->seekFrame(frame);
        EXPECT_TRUE(framesUntil([&] { return p().clip->currentFrame() == frame; }));
        TimelineView& view = *p().timelineView;
        view.widget().dimensions.x = 200.0f;
        view.setPixelsPerFrame(4.0f);
        view.setScroll(400.0f);
        p().followPlayerFrame();
        EXPECT_EQ(static_cast<int>(view.currentFrame()), frame);
        return view.scrollPosition();
    }
};

TEST_F(ClipCuttingCallbacks, FollowingTheFrameCentresTheView) {
    openMedia(importVideo());
    struct Case {
        bool beforeZero;
        int frame;
        float scroll;
    };
    const Case cases[] = {{false, 100, 75.0f}, {false, 10, 0.0f}, {true, 10, -15.0f}, {true, 0, -25.0f}};
    for (const Case& c : cases) {
        program->settings().timeline_before_zero = c.beforeZero;
        EXPECT_FLOAT_EQ(scrollAfterFollowing(c.frame), c.scroll)
            << "frame " << c.frame << " before zero " << c.beforeZero;
    }

    // The same frame again changes nothing and says nothing.
    int changes = 0;
    WatcherMaster scope;
    p().timelineView->scrollSignal.subscribe(scope, [&] { ++changes; });
    p().followPlayerFrame();
    EXPECT_EQ(changes, 0);
}

TEST_F(ClipCuttingCallbacks, ThePlayerCallsTheCategoryOnceHoweverOftenAMediaLoads) {
    const MediaID video = importVideo();
    const MediaID cut = makeCut(video, 20.0f, 50.0f, "Kick-off");
    const std::size_t before = player().frameChanged.connectionSlotCount();
    openMedia(video);
    EXPECT_EQ(player().frameChanged.connectionSlotCount(), before + 1);

    p().startSelectMedia(cut);
    ASSERT_TRUE(framesUntil([&] { return rangeTimes() == Ranges{{20.0f, 50.0f}}; }));
    EXPECT_EQ(player().frameChanged.connectionSlotCount(), before + 1);

    program->switchCategory(app::CategoryType::mediaList);
    player().frameChanged.emit();
    EXPECT_EQ(player().frameChanged.connectionSlotCount(), before) << "the destructor removed the listener";
}

}  // namespace
