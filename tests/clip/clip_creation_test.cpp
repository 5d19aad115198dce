#include <gtest/gtest.h>

#include <fstream>

#include "clip/duplicate.h"
#include "clip/workspace_clip.h"
#include "clip_kinds_support.h"
#include "workspace/media/cut.h"
#include "workspace/media_save.h"
#include "workspace/streaming_videos.h"

namespace {

using namespace clip_kinds_test;

// A media whose kind the program does not know.
class MysteryMedia final : public media::Media {
public:
    MysteryMedia(Workspace& ws, MediaID id) : Media(ws, id) {}
    media::Type type() const override { return media::Type::unknown; }
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&&) override { co_return EmptyType{}; }
    std::string name() const override { return "mystery"; }
    void setName(std::string_view) override {}
    bool isAvailable() const override { return true; }
};

class ClipCreationTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); };
        ws = openWorkspace();
    }

    workspace::ClipCreateResult create(Shared<media::Media> media) {
        return runTicking(*ws, workspace::clipCreate(*ws, std::move(media)));
    }

    Shared<Workspace> ws;
};

TEST_F(ClipCreationTest, DispatchesByMediaAndFileType) {
    auto cut = std::make_shared<media::Cut>(*ws, MediaID{620});
    ASSERT_TRUE(cut->setSource(fileMedia(*ws, test_media::barcodeMp4())));
    cut->setCutBegin(0.0f);
    cut->setCutEnd(0.2f);
    struct Case {
        std::string label;
        Shared<media::Media> media;
        clip::ClipKind kind;
    };
    const std::vector<Case> cases = {
        {"an image file", fileMedia(*ws, test_media::stillPngWithAlpha()), clip::ClipKind::image},
        {"a sound file", fileMedia(*ws, test_media::monoMp3()), clip::ClipKind::audio},
        {"a video file", fileMedia(*ws, test_media::barcodeMp4()), clip::ClipKind::video},
        {"a cut", cut, clip::ClipKind::cut},
    };
    std::size_t entries = ws->clipEntryCount();
    std::vector<Shared<clip::Clip>> kept;
    for (const Case& c : cases) {
        workspace::ClipCreateResult made = create(c.media);
        ASSERT_TRUE(made) << c.label << ": " << made.errorText();
        EXPECT_EQ(made.get()->kind(), c.kind) << c.label;
        EXPECT_EQ(made.get()->media(), c.media) << c.label << ": the clip shows the media it was made from";
        EXPECT_EQ(ws->clipEntryCount(), ++entries) << c.label << ": registered";
        kept.push_back(made.get());
    }

    // Two creations of one media give two clips.
    workspace::ClipCreateResult again = create(cases[0].media);
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), kept[0]);
    EXPECT_EQ(ws->clipEntryCount(), ++entries);
}

TEST_F(ClipCreationTest, FailuresCarryTheTextOfTheFailingStep) {
    const std::size_t before = ws->clipEntryCount();
    workspace::ClipCreateResult unknown = create(std::make_shared<MysteryMedia>(*ws, MediaID{630}));
    EXPECT_EQ(unknown.errorText(), "Unknown media type 0 (name mystery)");
    EXPECT_EQ(ws->clipEntryCount(), before) << "nothing constructed, nothing registered";

    // A damaged picture (typed by its extension): the image load's own text; its clip stays in
    // the list, expired, until the next registration.
    const std::string noise = dir.file("noise.png");
    std::ofstream(noise) << "no picture in here";
    workspace::ClipCreateResult broken = create(fileMedia(*ws, noise));
    EXPECT_EQ(broken.errorText(), "Failed to load image");
    EXPECT_EQ(ws->clipEntryCount(), before + 1);

    // A file that went missing after its media was made: a video clip, whose load tells.
    const std::string gone = dir.file("gone.mp4");
    std::filesystem::copy_file(test_media::barcodeMp4(), gone);
    Shared<media::File> missing = fileMedia(*ws, gone);
    std::filesystem::remove(gone);
    workspace::ClipCreateResult video = create(missing);
    EXPECT_FALSE(video);
    EXPECT_FALSE(video.errorText().empty());
    EXPECT_EQ(ws->clipEntryCount(), before + 1) << "the expired entry went when the video registered";

    AsyncResult<workspace::MediaAndClip> byId = runTicking(*ws, workspace::clipCreateFromMediaID(*ws, MediaID{9999}));
    EXPECT_EQ(byId.errorText(), "Cannot fetch media description (Media removed?)");
}

TEST_F(ClipCreationTest, AFileThatALiveStreamRecordsIntoPlaysLive) {
    const std::string path = test_media::barcodeMp4();
    ASSERT_FALSE(path.empty());
    StreamingVideoParams params;
    params.mediaId = MediaID{640};  // records into an existing media: none is made for it
    params.name = "live";
    params.filePath = path;
    Shared<StreamingVideo> stream = workspace::startStreamingVideo(*ws, params);
    stream->setFixedDuration(8.0f);

    workspace::ClipCreateResult live = create(fileMedia(*ws, path));
    ASSERT_TRUE(live) << live.errorText();
    EXPECT_TRUE(live.get()->isLive());

    // The same bytes under another path are an ordinary file.
    const std::string copy = dir.file("copy.mp4");
    std::filesystem::copy_file(path, copy);
    workspace::ClipCreateResult file = create(fileMedia(*ws, copy));
    ASSERT_TRUE(file) << file.errorText();
    EXPECT_FALSE(file.get()->isLive());
}

TEST_F(ClipCreationTest, AsyncCallbacksComeInFinishingOrderAndNeverAfterCancelling) {
    std::vector<std::string> calls;
    WatcherMaster scope;
    // The video loads through a probe thread and the event queue; the picture loads at once.
    workspace::clipCreateAsync(*ws, scope, fileMedia(*ws, test_media::barcodeMp4()),
                               [&](workspace::ClipCreateResult&& r) { calls.push_back(r ? "video" : r.errorText()); });
    workspace::clipCreateAsync(*ws, scope, fileMedia(*ws, test_media::stillJpg()),
                               [&](workspace::ClipCreateResult&& r) { calls.push_back(r ? "image" : r.errorText()); });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    ASSERT_TRUE(tickUntil(*ws, [&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"image", "video"}));

    // A scope gone before the creation ends: no call, not even with an error. Once right away,
    // once while the video is being probed.
    for (int ticksBeforeCancel : {0, 3}) {
        bool called = false;
        auto gone = std::make_unique<WatcherMaster>();
        workspace::clipCreateAsync(*ws, *gone, fileMedia(*ws, test_media::barcodeMp4()),
                                   [&](workspace::ClipCreateResult&&) { called = true; });
        for (int i = 0; i < ticksBeforeCancel; ++i) ws->tick();
        gone.reset();
        for (int i = 0; i < 200; ++i) {
            ws->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(called) << ticksBeforeCancel;
    }
}

TEST_F(ClipCreationTest, MediaLoadThenHandsOverTheLoadedMediaWithItsClip) {
    // A saved file media the load can find by its id.
    Shared<media::File> saved = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(saved->setPath(test_media::stillJpg()));
    WatcherMaster saveScope;
    ASSERT_TRUE(runTicking(*ws, workspace::mediaSave(*ws, saveScope, saved, {})));

    WatcherMaster scope;
    std::vector<AsyncResult<workspace::MediaAndClip>> results;
    auto record = [&](AsyncResult<workspace::MediaAndClip> r) { results.push_back(std::move(r)); };
    workspace::mediaLoadThen(*ws, scope, saved->id(), record);
    workspace::mediaLoadThen(*ws, scope, MediaID{9999}, record);
    ASSERT_TRUE(tickUntil(*ws, [&] { return results.size() == 2; }));
    for (int i = 0; i < 20; ++i) ws->tick();
    ASSERT_EQ(results.size(), 2u) << "each callback once";
    const auto& failed = results[0].ok() ? results[1] : results[0];
    const auto& made = results[0].ok() ? results[0] : results[1];
    EXPECT_EQ(failed.errorText(), "Cannot fetch media description (Media removed?)");
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made.get().clip->kind(), clip::ClipKind::image);
    EXPECT_EQ(made.get().clip->media(), made.get().media) << "the clip of that very media object";

    // A scope cancelled while the media loads: no call.
    bool called = false;
    auto gone = std::make_unique<WatcherMaster>();
    workspace::mediaLoadThen(*ws, *gone, saved->id(), [&](AsyncResult<workspace::MediaAndClip>) { called = true; });
    gone.reset();
    for (int i = 0; i < 50; ++i) ws->tick();
    EXPECT_FALSE(called);
}

TEST_F(ClipCreationTest, ADuplicateIsAClipOfItsOwn) {
    workspace::ClipCreateResult original = create(fileMedia(*ws, test_media::monoMp3()));
    ASSERT_TRUE(original);
    Shared<clip::Clip> first = original.get();

    WatcherMaster scope;
    Optional<AsyncResult<Shared<clip::Clip>>> copy;
    clip::duplicateAsync(scope, *first, [&](AsyncResult<Shared<clip::Clip>>&& r) { copy = std::move(r); });
    EXPECT_FALSE(copy) << "never before the call returns";
    ASSERT_TRUE(tickUntil(*ws, [&] { return copy.has_value(); }));
    ASSERT_TRUE(copy->ok()) << copy->errorText();
    Shared<clip::Clip> second = copy->get();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->kind(), first->kind());
    EXPECT_EQ(second->media(), first->media());

    // Positions are the clips' own.
    first->seekTime(1.0f);
    second->seekTime(3.0f);
    Shared<clip::Frame> frame;
    first->acquireFrame(frame);
    second->acquireFrame(frame);
    EXPECT_FLOAT_EQ(first->currentTime(), 1.0f);
    EXPECT_FLOAT_EQ(second->currentTime(), 3.0f);

    // A media whose file went missing: the creation's text reaches the callback.
    const std::string gone = dir.file("gone.jpg");
    std::filesystem::copy_file(test_media::stillJpg(), gone);
    workspace::ClipCreateResult picture = create(fileMedia(*ws, gone));
    ASSERT_TRUE(picture);
    std::filesystem::remove(gone);
    Optional<AsyncResult<Shared<clip::Clip>>> failed;
    clip::duplicateAsync(scope, *picture.get(), [&](AsyncResult<Shared<clip::Clip>>&& r) { failed = std::move(r); });
    ASSERT_TRUE(tickUntil(*ws, [&] { return failed.has_value(); }));
    EXPECT_EQ(failed->errorText(), "Failed to load image");

    // The caller's scope gone first: no call.
    bool called = false;
    auto scopeGone = std::make_unique<WatcherMaster>();
    clip::duplicateAsync(*scopeGone, *first, [&](AsyncResult<Shared<clip::Clip>>&&) { called = true; });
    scopeGone.reset();
    for (int i = 0; i < 50; ++i) ws->tick();
    EXPECT_FALSE(called);
}

}  // namespace
