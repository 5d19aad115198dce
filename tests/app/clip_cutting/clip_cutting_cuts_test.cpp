// The clip cutting category turning ranges into clips: the choice of the video (files, cuts and
// what is refused), the new cut media with their names, directory and tagging copies, awaited
// before the category is left, the render request, and what follows the saves.

#include "clip_cutting_support.h"

#include <algorithm>
#include <filesystem>

#include "cards/encoding/video_encoder_dialog.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "program/processing/processing_task.h"
#include "workspace/directory_tree.h"
#include "workspace/media_rows.h"
#include "workspace/processing/media_bound_task.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/taggings.h"

namespace {

using Ranges = std::vector<std::pair<float, float>>;

class EncodingStandIn : public workspace::processing::ProcessingTask, public workspace::processing::MediaBoundTask {
public:
    explicit EncodingStandIn(MediaID media) : media_(media) {}
    workspace::processing::TaskStatus status() override { return workspace::processing::TaskProgress{0.5f}; }
    MediaID workedMediaId() const override { return media_; }

private:
    MediaID media_;
};

class ClipCuttingSelection : public cliptest::ClipCuttingProgram {};

TEST_F(ClipCuttingSelection, ACutPlaysItsWholeVideoFromItsOwnSpan) {
    const MediaID video = importVideo();
    const MediaID kickOff = makeCut(video, 20.0f, 50.0f, "Kick-off");
    const MediaID corner = makeCut(video, 5.0f, 15.0f, "Corner");

    openMedia(kickOff);
    EXPECT_EQ(rangeTimes(), (Ranges{{20.0f, 50.0f}}));
    EXPECT_NEAR(p().clip->duration(), 60.0f, 0.2f) << "the whole video plays";
    EXPECT_NEAR(p().clip->currentTime(), 20.0f, 0.11f);
    EXPECT_TRUE(p().selectionIsCut);

    // The actions category's 2-5 s of the cut.
    category::ClipCuttingArgs args;
    args.media = kickOff;
    args.start = 2.0f;
    args.end = 5.0f;
    args.showMediaList = false;
    open(std::move(args));
    EXPECT_EQ(rangeTimes(), (Ranges{{22.0f, 25.0f}}));

    // Switching between cuts and files shows each one's own span.
    open({});
    p().startSelectMedia(corner);
    ASSERT_TRUE(framesUntil([&] { return rangeTimes() == Ranges{{5.0f, 15.0f}}; }));
    p().startSelectMedia(kickOff);
    ASSERT_TRUE(framesUntil([&] { return rangeTimes() == Ranges{{20.0f, 50.0f}}; }));
    p().startSelectMedia(video);
    ASSERT_TRUE(framesUntil([&] { return rangeTimes() == Ranges{{0.0f, 60.0f}}; }));
    EXPECT_FALSE(p().selectionIsCut);
}

TEST_F(ClipCuttingSelection, PicturesSoundMissingFilesAndBusyVideosAreRefused) {
    const std::string gonePath = userData.path() + "/gone.mp4";
    std::filesystem::copy_file(cliptest::minuteBarcodeVideo(), gonePath);
    const MediaID gone = importFile(gonePath);
    std::filesystem::remove(gonePath);
    const MediaID busy = importVideo();
    ws().processingTaskAdd(std::make_shared<EncodingStandIn>(busy));
    const MediaID refused[] = {importFile(test_media::pictureJpg()), importFile(test_media::audioM4a()), gone, busy};

    open({});
    for (const MediaID id : refused) {
        EXPECT_FALSE(run(p().selectMedia(id))) << "media " << id.value;
        EXPECT_EQ(p().clip, nullptr);
        EXPECT_EQ(p().sourceMedia, nullptr);
    }
}

class ClipCuttingCuts : public cliptest::ClipCuttingProgram {
protected:
    // Three ranges, latest start first as the list shows them.
    void markThreeRanges() {
        p().clearRanges();
        p().addRange(0.0f, 10.0f);
        p().addRange(20.0f, 30.0f);
        p().addRange(40.0f, 50.0f);
        ASSERT_EQ(rangeTimes(), (Ranges{{40.0f, 50.0f}, {20.0f, 30.0f}, {0.0f, 10.0f}}));
    }
    Shared<media::Directory> newDirectory(const std::string& name) {
        Shared<media::Directory> directory = ws().rootDirectory()->addChild();
        directory->setName(name);
        ws().markDirectoryTreeDirty();
        workspace::saveDirectoryTree(ws());
        return directory;
    }
    std::vector<MediaDescription> cutsIn(const Shared<media::Directory>& directory) {
        std::vector<MediaDescription> cuts = workspace::mediaListByDirectory(ws(), directory->id());
        std::erase_if(cuts, [](const MediaDescription& d) { return d.type != media::Type::cut; });
        std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.id.value < b.id.value; });
        return cuts;
    }
    Shared<media::Cut> loadCut(MediaID id) {
        auto loaded = run(workspace::mediaLoad(ws(), id));
        EXPECT_TRUE(loaded.ok()) << loaded.errorText();
        return loaded.ok() ? std::dynamic_pointer_cast<media::Cut>(loaded.get()) : nullptr;
    }
    // Opens on the media with a completion that counts its calls.
    void openCounting(MediaID media) {
        category::ClipCuttingArgs args;
        args.media = media;
        args.onDone = [this] { ++doneCalls; };
        open(std::move(args));
    }
    bool waitForSaves(u32 passes) {
        return framesUntil([&] { return p().savesFinished >= passes; });
    }

    int doneCalls = 0;
};

TEST_F(ClipCuttingCuts, ConfirmSavesEveryRangeAsANamedCutThenShowsTheMediaList) {
    const MediaID video = importVideo();
    openMedia(video);
    const std::string videoPath = std::dynamic_pointer_cast<media::File>(p().sourceMedia)->path();
    markThreeRanges();
    Shared<media::Directory> goals = newDirectory("Goals");

    p().confirmCuts();
    ASSERT_NE(p().dirDialog, nullptr);
    p().dirDialog->setTargetDirectory(goals);
    p().dirDialog->confirmButton().click();
    ASSERT_TRUE(framesUntil([&] { return p().namePopup != nullptr; }));
    EXPECT_EQ(p().namePopup->editBox()->getText(), p().sourceMedia->name() + " Cut");
    p().namePopup->finish("Goal");

    ASSERT_TRUE(framesUntil([&] { return program->currentCategoryType() == app::CategoryType::mediaList; }));
    const std::vector<MediaDescription> cuts = cutsIn(goals);
    ASSERT_EQ(cuts.size(), 3u);
    const char* names[] = {"[0:40 - 0:50] Goal", "[0:20 - 0:30] Goal", "[0:00 - 0:10] Goal"};
    const float begins[] = {40.0f, 20.0f, 0.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cuts[i].name, names[i]);
        Shared<media::Cut> cut = loadCut(cuts[i].id);
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(cut->cutBegin(), begins[i]);
        EXPECT_EQ(cut->cutEnd(), begins[i] + 10.0f);
        EXPECT_EQ(cut->submedia()->path(), videoPath);
    }
}

TEST_F(ClipCuttingCuts, ARepeatedNameTakesTheFirstFreeNumberAndOnDoneRunsOncePerSaving) {
    openCounting(importVideo());
    p().clearRanges();
    p().addRange(0.0f, 10.0f);
    p().cutRanges("Goal", ws().rootDirectory(), false);
    ASSERT_TRUE(waitForSaves(1));
    frames(2);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::clipCutting) << "onDone replaces the switch";

    p().cutRanges("Goal", ws().rootDirectory(), false);
    ASSERT_TRUE(waitForSaves(2));
    frames(2);
    EXPECT_EQ(doneCalls, 2);
    std::vector<std::string> names;
    for (const MediaDescription& d : workspace::mediaListByType(ws(), media::Type::cut)) names.push_back(d.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"[0:00 - 0:10] Goal", "[0:00 - 0:10] Goal (1)"}));

    // Selected only, with nothing selected: no cut, and still the way back.
    p().selectedOnlyBox->setState(true, false, false);
    p().cutRanges("Goal", ws().rootDirectory(), false);
    ASSERT_TRUE(waitForSaves(3));
    frames(2);
    EXPECT_EQ(doneCalls, 3);
    EXPECT_EQ(workspace::mediaListByType(ws(), media::Type::cut).size(), 2u);
}

TEST_F(ClipCuttingCuts, TheTaggingCopyOfACutIsReducedToTheRange) {
    const MediaID video = importVideo();
    const MediaID kickOff = makeCut(video, 20.0f, 50.0f, "Kick-off");
    Shared<db::TaggingData> tagging = workspace::taggingLoadOrCreateForMedia(ws(), kickOff);
    for (auto [start, end] : {std::pair{3.0f, 4.0f}, std::pair{0.0f, 1.0f}, std::pair{9.0f, 12.0f}}) {
        tagging_data::TagEntity event;
        event.tag = Uuid::random();
        event.timeStart = start;
        event.timeEnd = end;
        tagging->addEntity(event);
    }
    workspace::taggingSave(ws(), *tagging);
    const Optional<TaggingID> original = tagging->id;

    openCounting(kickOff);
    ASSERT_TRUE(p().copyTaggingBox->getState()) << "the layout checks the copy";
    p().clearRanges();
    p().addRange(22.0f, 30.0f);
    p().cutRanges("Tagged", ws().rootDirectory(), false);
    ASSERT_TRUE(waitForSaves(1));

    std::vector<MediaDescription> cuts = workspace::mediaListByType(ws(), media::Type::cut);
    std::erase_if(cuts, [&](const MediaDescription& d) { return d.id == kickOff; });
    ASSERT_EQ(cuts.size(), 1u);
    Shared<db::TaggingData> copy = workspace::taggingGetByMedia(ws(), cuts.front().id);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->id, original);
    std::vector<std::pair<float, float>> events;
    copy->entities.forEach(
        [&](auto, const tagging_data::TagEntity& e) { events.emplace_back(e.timeStart, e.timeEnd); });
    std::sort(events.begin(), events.end());
    // 23-24 s and 29-32 s of the video, from 22 s on; 20-21 s lies before the range.
    EXPECT_EQ(events, (std::vector<std::pair<float, float>>{{1.0f, 2.0f}, {7.0f, 10.0f}}));
    EXPECT_EQ(workspace::taggingGetByMedia(ws(), kickOff)->entities.liveCount(), 3u) << "the original stays";

    // A video without tagging: the cut is saved without one.
    p().startSelectMedia(video);
    ASSERT_TRUE(framesUntil([&] { return rangeTimes() == Ranges{{0.0f, 60.0f}}; }));
    p().cutRanges("Plain", ws().rootDirectory(), false);
    ASSERT_TRUE(waitForSaves(2));
    for (const MediaDescription& d : workspace::mediaListByType(ws(), media::Type::cut)) {
        if (d.name.ends_with("Plain")) {
            EXPECT_FALSE(workspace::taggingCountForMedia(ws(), d.id));
        }
    }
}

TEST_F(ClipCuttingCuts, AMissingSourceFileMakesNoRowAndNoWayBack) {
    const std::string path = userData.path() + "/moved.mp4";
    std::filesystem::copy_file(cliptest::minuteBarcodeVideo(), path);
    openCounting(importFile(path));
    std::filesystem::remove(path);
    const std::size_t before = workspace::mediaListAll(ws()).size();
    p().cutRanges("Goal", ws().rootDirectory(), false);
    frames(5);
    EXPECT_EQ(workspace::mediaListAll(ws()).size(), before);
    EXPECT_EQ(p().savesFinished, 0u);
    EXPECT_EQ(doneCalls, 0);
}

TEST_F(ClipCuttingCuts, RenderHandsTheCutsInOrderToTheRenderWindowAndNeverRunsOnDone) {
    openCounting(importVideo());
    markThreeRanges();
    const std::size_t before = workspace::mediaListAll(ws()).size();
    p().cutRanges("Goal", nullptr, true);
    ASSERT_NE(p().encoderWindow, nullptr);
    ASSERT_NE(p().encoderWindow->dialog, nullptr);
    const std::vector<RenderItem>& items = p().encoderWindow->dialog->items;
    ASSERT_EQ(items.size(), 3u);
    const char* names[] = {"[0:40 - 0:50] Goal", "[0:20 - 0:30] Goal", "[0:00 - 0:10] Goal"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].media->name(), names[i]);
        EXPECT_EQ(items[i].media->id(), MediaID{0}) << "kept in memory";
    }
    frames(5);
    EXPECT_EQ(doneCalls, 0);
    EXPECT_EQ(workspace::mediaListAll(ws()).size(), before);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::clipCutting);
}

}  // namespace
