// The streams view of the tagging editor drawn in a program window on SDL's offscreen driver: the
// grid with the master and two angles (one out of range, one shifted by -5 s) under the mode
// dropdown into build/test-output/tagging_streams_grid.png, the sidebar with the master's
// now-playing badge into tagging_streams_sidebar.png, and the time-shift popup into
// tagging_time_shift_popup.png.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cards/video_player/video_player.h"
#include "categories/tagging/streams/streams_view.h"
#include "categories/tagging/streams/time_shift_popup.h"
#include "categories/tagging/tagging_editor_options.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/workspace_clip.h"
#include "gui/program_window.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "support/test_media.h"
#include "tagging_picture_fixture.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/media_util.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace {

using categories::tagging::StreamsView;
using Mode = tagging_data::StreamViewMode;

// Frame numbers as barcodes (10 fps, 320x180), made at test time.
std::string streamsBarcodeVideo(int seconds) {
    return test_media::generate({"-f", "lavfi", "-i",
                                 "color=c=gray:size=320x180:rate=10:duration=" + std::to_string(seconds) +
                                     ",format=gray,geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
                                 "-c:v", "mpeg4", "-q:v", "2", "-g", "10", "-pix_fmt", "yuv420p", "-f", "mp4"},
                                "mp4");
}

// The frame number the clip's current picture shows; -1 while none is decoded.
int streamsShownBarcode(clip::Clip& clip) {
    if (!clip.isFrameReady()) return -1;
    Shared<clip::Frame> frame;
    if (!clip.acquireFrame(frame) || !frame) return -1;
    const Optional<std::array<clip::FramePlane, 3>> planes = frame->planes();
    if (!planes) return -1;
    return test_media::barcodeNumber((*planes)[0].data, (*planes)[0].stride, frame->width, frame->height);
}

class TaggingStreamsPicture : public gltest::TaggingEditorPicture {
protected:
    void SetUp() override {
        TaggingEditorPicture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(openNewWorkspace());
    }
    void tick(int count) {
        for (int i = 0; i < count; ++i) {
            frames(1);
            ws().taskRunner()->poll();
            ws().eventQueue()->process(~0u);
        }
    }
    // Waits for the condition itself, however slowly a busy machine decodes: a minute at most.
    template <class F>
    bool tickUntil(F done, std::chrono::seconds limit = std::chrono::seconds(60)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            tick(1);
        }
        return true;
    }
    Uuid importVideo(const std::string& file) {
        WatcherMaster scope;
        CreateNewMediaFileFromPathParams params{ws(), scope, file, ws().rootDirectory(), {}, nullptr};
        AsyncResult<Shared<media::File>> made = run(media_util::createNewMediaFileFromPath2(std::move(params)));
        EXPECT_TRUE(made) << made.errorText();
        if (!made) return {};
        Shared<media::File> media = made.get();
        tickUntil([&] { return media->fileType().has_value(); });
        return media->uuid().uuid;
    }
    void openEditor(const Uuid& master, std::vector<tagging_data::AttachedStream> streams, Mode mode) {
        auto document = std::make_shared<db::TaggingData>();
        document->mediaUuid = master;
        document->attachedStreams = std::move(streams);
        document->viewMode = mode;
        // The settings panel on the right, as the tagging category opens it.
        program->setSettingsPanel(true, false, 312.0f);
        const auto id = workspace::mediaIdFromUuid(ws(), MediaUuid(master));
        ASSERT_TRUE(id.has_value());
        auto made = run(workspace::clipCreateFromMediaID(ws(), *id));
        ASSERT_TRUE(made) << made.errorText();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        options.clip = made.get().clip;
        options.withFootage = true;
        editor = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws(), std::move(options));
        ASSERT_NE(editor->streamsView(), nullptr);
    }
    // Every angle that asked for a preview has its picture.
    bool previewsDrawn() {
        StreamsView* view = editor->streamsView();
        if (!view) return false;
        for (const uniqptr<StreamsView::AngleEntry>& angle : view->angles()) {
            if (!angle->clipRequested) continue;
            if (!angle->preview || !angle->preview->isFrameReady()) return false;
        }
        return true;
    }
    void save(const char* name) {
        gui::ProgramWindows* windows = program->guiRoot()->getProgramWindows();
        ASSERT_TRUE(windows && windows->size() > 0);
        guitest::Pixels picture = guitest::readFramebuffer(windows->at(0)->framebuffer, false);
        EXPECT_FALSE(picture.savePng(name).empty());
    }
};

TEST_F(TaggingStreamsPicture, GridWithAnOutOfRangeAngle) {
    const Uuid master = importVideo(streamsBarcodeVideo(20));
    const Uuid shifted = importVideo(streamsBarcodeVideo(15));
    const Uuid late = importVideo(streamsBarcodeVideo(16));
    openEditor(master, {{shifted, "Behind the goal", -5.0f}, {late, "Tribune", -100.0f}}, Mode::grid);
    ASSERT_TRUE(tickUntil([&] { return previewsDrawn() && editor->clip() == editor->streamsView()->angles()[0]->preview; }));
    editor->seekAll(8.0f);
    ASSERT_TRUE(tickUntil([&] { return previewsDrawn(); }));
    tick(30);
    StreamsView& view = *editor->streamsView();
    EXPECT_FALSE(view.angles()[0]->showsOutOfRange());
    EXPECT_FALSE(view.angles()[1]->showsOutOfRange());
    EXPECT_TRUE(view.angles()[2]->showsOutOfRange());
    EXPECT_EQ(view.angles()[1]->shiftLabel.lock()->getText(), "S: -0:05");
    save("tagging_streams_grid.png");
}

TEST_F(TaggingStreamsPicture, SidebarWithTheMasterNowPlaying) {
    const Uuid master = importVideo(streamsBarcodeVideo(20));
    const Uuid shifted = importVideo(streamsBarcodeVideo(15));
    openEditor(master, {{shifted, "Behind the goal", 2.0f}}, Mode::sidebar);
    editor->seekAll(5.0f);
    ASSERT_TRUE(tickUntil([&] { return previewsDrawn(); }));
    tick(30);
    EXPECT_TRUE(editor->streamsView()->angles()[0]->showsNowPlaying());
    save("tagging_streams_sidebar.png");
}

TEST_F(TaggingStreamsPicture, TimeShiftPopup) {
    categories::tagging::TimeShiftPopupParams params;
    params.shift = -65.9f;
    categories::tagging::TimeShiftPopup popup(*program->guiRoot(), std::move(params));
    frames(20);
    EXPECT_EQ(popup.timeText()->getText(), "-1:05");
    save("tagging_time_shift_popup.png");
}

// Run once more on Xvfb (TaggingStreamsWindowOnXvfb), where the window is a desktop window of its
// own: the master plays for about two seconds and every angle then shows the master's frame plus
// its shift (10 frames a second).
class TaggingStreamsOnXvfb : public TaggingStreamsPicture {};

TEST_F(TaggingStreamsOnXvfb, AnglesInTheirOwnWindowFollowThePlayingMaster) {
    const Uuid master = importVideo(streamsBarcodeVideo(20));
    // Long enough to have a picture for every moment of the master.
    const Uuid ahead = importVideo(streamsBarcodeVideo(25));
    const Uuid behind = importVideo(streamsBarcodeVideo(26));
    struct Shifted {
        Uuid media;
        float shift;
    };
    const std::vector<Shifted> shifted{{ahead, 2.0f}, {behind, -3.0f}};
    openEditor(master, {{ahead, "Ahead", 2.0f}, {behind, "Behind", -3.0f}}, Mode::separate_window);
    StreamsView* view = editor->streamsView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode(), Mode::separate_window);
    auto* window = dynamic_cast<gui::Window*>(editor->streamsWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tickUntil([&] { return previewsDrawn() && editor->clip() == view->angles()[0]->preview; }));
    editor->seekAll(4.0f);
    ASSERT_TRUE(tickUntil([&] { return previewsDrawn(); }));

    // About two seconds of playback of the master, which drives the editor here.
    Shared<VideoPlayer> masterPlayer = view->angles()[0]->player;
    ASSERT_EQ(editor->activePlayer(), masterPlayer);
    masterPlayer->setPaused(false);
    tick(2);
    EXPECT_TRUE(masterPlayer->isPlaying());
    EXPECT_TRUE(tickUntil([&] { return editor->currentTime() >= 6.0f; }));
    masterPlayer->setPaused(true);
    tick(5);
    EXPECT_GE(editor->currentTime(), 6.0f);
    EXPECT_LT(editor->currentTime(), 14.0f);

    // Where playback stopped depends on how fast the machine ran: compare while paused, after
    // seeking every angle to the start of the master's frame.
    clip::Clip& masterClip = *view->angles()[0]->preview;
    editor->seekAll(masterClip.frameToTime(masterClip.currentFrame()));
    auto aligned = [&] {
        const int own = streamsShownBarcode(masterClip);
        if (own < 0 || own != masterClip.currentFrame()) return false;
        for (std::size_t i = 0; i < shifted.size(); ++i) {
            clip::Clip* preview = view->angles()[i + 1]->preview.get();
            if (!preview || streamsShownBarcode(*preview) != own + static_cast<int>(shifted[i].shift * 10.0f)) return false;
        }
        return true;
    };
    EXPECT_TRUE(tickUntil(aligned)) << "master " << streamsShownBarcode(masterClip) << ", ahead "
                                         << streamsShownBarcode(*view->angles()[1]->preview) << ", behind "
                                         << streamsShownBarcode(*view->angles()[2]->preview);
    tick(20);
    Framebuffer* target = nullptr;
    if (gui::ProgramWindow* own = window->programWindow()) target = &own->framebuffer;
    else target = &program->guiRoot()->getProgramWindows()->at(0)->framebuffer;
    guitest::Pixels picture = guitest::readFramebuffer(*target, false);
    EXPECT_FALSE(picture.savePng("tagging_streams_window_xvfb.png").empty());
}

}  // namespace
