#pragma once
// A program with a tagging editor on a generated master video and further camera angles: barcode
// videos whose top half tells the frame number (test_media::barcodeNumber), made at test time,
// and helpers that wait for an angle's preview and read its decoded frame number.

#include <string>
#include <vector>

#include "tagging_category_support.h"

#include "categories/tagging/streams/streams_view.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/workspace_clip.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"
#include "support/ui_fonts.h"

namespace taggingtest {

// A barcode video of `seconds` at 10 fps (frame n shows the number n), 320x180 in MPEG-4 with a
// key frame every 10 frames so that exact seeks decode little.
inline std::string barcodeVideo(int seconds) {
    const std::string duration = std::to_string(seconds);
    return test_media::generate({"-f", "lavfi", "-i",
                                 "color=c=gray:size=320x180:rate=10:duration=" + duration +
                                     ",format=gray,geq=lum='if(lt(Y,H/2),255*mod(floor(N/pow(2,floor(X*12/W))),2),128)'",
                                 "-c:v", "mpeg4", "-q:v", "2", "-g", "10", "-pix_fmt", "yuv420p", "-f", "mp4"},
                                "mp4");
}

// The frame number the clip's current picture shows; -1 while none is decoded.
inline int shownBarcode(clip::Clip& clip) {
    if (!clip.isFrameReady()) return -1;
    Shared<clip::Frame> frame;
    if (!clip.acquireFrame(frame) || !frame) return -1;
    const Optional<std::array<clip::FramePlane, 3>> planes = frame->planes();
    if (!planes) return -1;
    const clip::FramePlane& luma = (*planes)[0];
    return test_media::barcodeNumber(luma.data, luma.stride, frame->width, frame->height);
}

class StreamsProgram : public TaggingProgram {
protected:
    using StreamsView = categories::tagging::StreamsView;
    using AngleEntry = StreamsView::AngleEntry;
    using Mode = tagging_data::StreamViewMode;

    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        // The headless program loads no fonts; panels and labels measure their texts.
        fonts = std::make_unique<test_support::UiFonts>(*program->guiRoot());
        master = importVideo(barcodeVideo(20));
    }
    void TearDown() override {
        owned.reset();
        TaggingProgram::TearDown();
        fonts.reset();
    }

    Uuid uuidOf(MediaID media) {
        MediaDescription row;
        EXPECT_TRUE(workspace::mediaGetDescription(ws(), media, row));
        return row.uuid.uuid;
    }
    std::string nameOf(MediaID media) {
        MediaDescription row;
        EXPECT_TRUE(workspace::mediaGetDescription(ws(), media, row));
        return row.name;
    }

    // The editor on the master video with these angles and stored view mode.
    void openEditor(std::vector<tagging_data::AttachedStream> streams, Mode mode,
                    categories::tagging::TaggingMode taggingMode = categories::tagging::TaggingMode::standard) {
        document = std::make_shared<db::TaggingData>();
        document->mediaUuid = uuidOf(master);
        document->attachedStreams = std::move(streams);
        document->viewMode = mode;
        auto made = run(workspace::clipCreateFromMediaID(ws(), master));
        ASSERT_TRUE(made) << made.errorText();
        categories::tagging::TaggingEditorOptions options;
        options.tagging = document;
        options.clip = made.get().clip;
        options.withFootage = true;
        options.mode = taggingMode;
        // Undo steps closer than half a second share one snapshot: the tests move this clock.
        options.clock = [this] { return clockMs; };
        owned = std::make_unique<categories::tagging::TaggingEditorPimpl>(*program, ws(), std::move(options));
        frames(2);
    }

    StreamsView* view() { return owned ? owned->streamsView() : nullptr; }
    AngleEntry& angle(std::size_t index) { return *view()->angles().at(index); }

    // Frames until the angle has its preview and shows `number` (any picture with -1).
    bool waitForPicture(std::size_t index, int number = -1) {
        return framesUntil([&] {
            if (!view() || view()->angles().size() <= index) return false;
            AngleEntry& entry = angle(index);
            if (!entry.preview) return false;
            const int shown = shownBarcode(*entry.preview);
            return number < 0 ? shown >= 0 : shown == number;
        });
    }
    bool waitForPreviews() {
        return framesUntil([&] {
            if (!view()) return false;
            for (const uniqptr<AngleEntry>& each : view()->angles())
                if (each->clipRequested && !each->preview) return false;
            return true;
        });
    }
    // Frames until the editor's main clip shows the media.
    bool waitForMainClip(const Uuid& media) {
        return framesUntil([&] { return categories::tagging::clipShowsMedia(owned->clip(), media); });
    }

    uniqptr<test_support::UiFonts> fonts;
    MediaID master{0};
    u64 clockMs = 1000;
    Shared<db::TaggingData> document;
    categories::tagging::TaggingEditorPimpl& ed() { return *owned; }
    uniqptr<categories::tagging::TaggingEditorPimpl> owned;
};

}  // namespace taggingtest
