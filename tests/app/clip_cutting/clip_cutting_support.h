#pragma once
// A program with the clip cutting and media list categories, the program's player and an open
// workspace: a generated 60 s video with frame numbers imported as a media, cuts of it, an
// injected undo clock, and helpers that run frames until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../app_test_support.h"
#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app/video_player_factory.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/program_video_player.h"
#include "cards/video_player/video_player.h"
#include "categories/clip_cutting/clip_cutting.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "categories/clip_cutting/registration.h"
#include "categories/media_list/registration.h"
#include "clip/clip.h"
#include "gui/popups/dialog_box.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "support/test_media.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_save.h"
#include "workspace/media_util.h"
#include "workspace/workspace.h"

namespace cliptest {

// 60 s at 10 fps with the frame number as twelve bars in the top half (test_media::barcodeNumber).
inline std::string minuteBarcodeVideo() {
    return test_media::generate(
        {"-f", "lavfi", "-i",
         "color=c=gray:size=320x180:rate=10:duration=60,format=gray,"
         "geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
         "-c:v", "libx264", "-preset", "veryfast", "-g", "20", "-crf", "18", "-pix_fmt", "yuv420p", "-f", "mp4"},
        "mp4");
}

class ClipCuttingProgram : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        app::setVideoPlayerFactory(programVideoPlayerFactory());
        categories::clip_cutting::registerCategories();
        categories::media_list::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::clipCutting);
        app::unregisterCategory(app::CategoryType::mediaList);
        app::setVideoPlayerFactory({});
    }

    Workspace& ws() { return *program->workspace(); }
    category::ClipCutting* screen() { return dynamic_cast<category::ClipCutting*>(program->currentCategory()); }
    category::ClipCutting::P& p() {
        category::ClipCutting* shown = screen();
        if (!shown) throw std::runtime_error("the clip cutting category is not shown");
        return shown->p();
    }
    VideoPlayer& player() { return dynamic_cast<VideoPlayer&>(program->videoPlayer()); }

    // Imported into the root directory, with its file type known.
    MediaID importFile(const std::string& path) {
        WatcherMaster scope;
        CreateNewMediaFileFromPathParams params{ws(), scope, path, ws().rootDirectory(), {}, nullptr};
        AsyncResult<Shared<media::File>> made = run(media_util::createNewMediaFileFromPath2(std::move(params)));
        EXPECT_TRUE(made) << made.errorText();
        if (!made) return MediaID{0};
        Shared<media::File> file = made.get();
        EXPECT_TRUE(framesUntil([&] { return file->fileType().has_value(); })) << "the file type probe did not end";
        return file->id();
    }
    MediaID importVideo() { return importFile(minuteBarcodeVideo()); }

    // A saved cut of [begin, end] seconds of the video.
    MediaID makeCut(MediaID video, float begin, float end, const std::string& name) {
        auto loaded = run(workspace::mediaLoad(ws(), video));
        EXPECT_TRUE(loaded.ok());
        auto file = std::dynamic_pointer_cast<media::File>(loaded.get());
        Shared<media::Cut> cut = workspace::createCutMedia(ws(), {});
        EXPECT_TRUE(cut->setSource(file));
        cut->setDirectory(ws().rootDirectory());
        cut->setName(name);
        cut->setCutBegin(begin);
        cut->setCutEnd(end);
        WatcherMaster scope;
        EXPECT_TRUE(run(workspace::mediaSave(ws(), scope, cut, {})).ok());
        return cut->id();
    }

    // Switches to the category with the record and waits until its video is shown (when a media
    // is given); the undo clock is then the test's.
    void open(category::ClipCuttingArgs args) {
        const bool loads = args.media.has_value();
        program->switchCategory(app::CategoryType::clipCutting, std::move(args));
        ASSERT_NE(screen(), nullptr);
        p().clock = [this] { return nowMs; };
        if (loads) {
            ASSERT_TRUE(waitForVideo());
        }
    }
    void openMedia(MediaID media) {
        category::ClipCuttingArgs args;
        args.media = media;
        open(std::move(args));
    }
    // Until the timeline of a loaded video exists.
    bool waitForVideo() {
        return framesUntil([&] { return screen() && p().timeline && p().clip && !p().ranges.empty(); });
    }


    std::vector<std::pair<float, float>> rangeTimes() {
        std::vector<std::pair<float, float>> out;
        for (const uniqptr<category::CutRange>& range : p().ranges) out.emplace_back(range->start, range->end);
        return out;
    }
    // The bar of the range at `index`, as the user would drag it.
    void dragRange(std::size_t index, float start, float end) {
        TimelineEntity* bar = p().barOf(*p().ranges.at(index));
        ASSERT_NE(bar, nullptr);
        p().timeline->setEntityRange({bar, start, end, true, true});
    }
    void seekTo(float seconds) {
        p().clip->seekTime(seconds);
        ASSERT_TRUE(framesUntil([&] { return std::abs(p().clip->currentTime() - seconds) < 0.11f; }));
    }

    std::vector<gui::DialogBox*> dialogBoxes() {
        std::vector<gui::DialogBox*> found;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children) {
            if (child->getType() == gui::WidgetType::DialogBox)
                found.push_back(static_cast<gui::DialogBox*>(child.get()));
        }
        return found;
    }
    // Clicks YES (0) or NO (1) of the only message box.
    void answer(std::size_t button) {
        std::vector<gui::DialogBox*> boxes = dialogBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        frames(1);
        boxes.front()->buttons().at(button).widget->click();
        frames(2);
    }

    u64 nowMs = 100000;
};

}  // namespace cliptest
