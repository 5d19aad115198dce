#include <gtest/gtest.h>

#include <fstream>

#include "clip/audio.h"
#include "clip/frame.h"
#include "clip/io/probe_streams.h"
#include "support/test_media.h"
#include "workspace/media/file.h"
#include "workspace/workspace_test_support.h"

namespace {

class AudioClipTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); };
        ws = openWorkspace();
    }

    Shared<clip::Audio> loadAudio(const std::string& path, std::string* error = nullptr) {
        auto file = std::make_shared<media::File>(*ws, MediaID{700}, false);
        EXPECT_TRUE(file->setPath(path)) << path;
        auto audio = std::make_shared<clip::Audio>(*ws);
        Expected<EmptyType, ErrorData> loaded = ws_test::run(*ws, audio->load(file));
        if (error) *error = loaded ? std::string() : loaded.error().message;
        return audio;
    }

    Shared<Workspace> ws;
};

TEST_F(AudioClipTest, MonoMp3ComesOutAsStereoAt48kFrameByFrame) {
    const std::string mp3 = test_media::monoMp3();
    ASSERT_FALSE(mp3.empty());
    std::string error;
    Shared<clip::Audio> audio = loadAudio(mp3, &error);
    ASSERT_EQ(error, "");
    EXPECT_NEAR(audio->duration(), 5.0f, 0.1f);
    EXPECT_EQ(audio->frameCount(), static_cast<int>(30 * audio->duration()));
    EXPECT_EQ(audio->size(), clip::ClipSize{});
    EXPECT_TRUE(audio->isAudioOnly());

    // Frame 90 is 3 s, plus the 5 ms that put the time inside the frame. More than half a second
    // ahead: the input seeks, and what was decoded to catch up is not handed out.
    EXPECT_TRUE(audio->seekFrame(90));
    Shared<clip::Frame> frame;
    ASSERT_TRUE(audio->acquireFrame(frame));
    EXPECT_FLOAT_EQ(audio->currentTime(), 3.005f);
    EXPECT_EQ(audio->currentFrame(), 90);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->sound.empty());
    EXPECT_EQ(frame->soundId, Uuid());

    // 0.4 s further on decodes through: about 0.4 × 48000 stereo samples.
    audio->seekTime(3.405f);
    ASSERT_TRUE(audio->acquireFrame(frame));
    const std::size_t values = frame->sound.size();
    EXPECT_NEAR(static_cast<double>(values), 38400.0, 3000.0);
    ASSERT_EQ(values % 2, 0u);
    int loud = 0;
    for (std::size_t i = 0; i < values; i += 2) {
        ASSERT_EQ(frame->sound[i], frame->sound[i + 1]) << "left and right of a mono source at " << i;
        // The sine peaks at 1/8 of full scale, spread over both channels at -3 dB.
        if (std::abs(frame->sound[i]) > 2000) ++loud;
    }
    EXPECT_GT(loud, static_cast<int>(values / 8)) << "the sine is there";
    const Uuid firstId = frame->soundId;
    EXPECT_NE(firstId, Uuid());

    // The next batch has an id of its own; standing still gives a frame without sound.
    audio->seekTime(3.5f);
    ASSERT_TRUE(audio->acquireFrame(frame));
    ASSERT_FALSE(frame->sound.empty());
    EXPECT_NE(frame->soundId, firstId);
    ASSERT_TRUE(audio->acquireFrame(frame));
    EXPECT_TRUE(frame->sound.empty());
    EXPECT_EQ(frame->soundId, Uuid());

    // Backwards always seeks, and the catching up is discarded.
    audio->seekTime(1.0f);
    ASSERT_TRUE(audio->acquireFrame(frame));
    EXPECT_TRUE(frame->sound.empty());
    EXPECT_FLOAT_EQ(audio->currentTime(), 1.0f);

    // Past the end: false, and the duration becomes the time of the last decoded frame.
    audio->seekTime(20.0f);
    EXPECT_FALSE(audio->acquireFrame(frame));
    EXPECT_GT(audio->duration(), 4.9f);
    EXPECT_LT(audio->duration(), 5.1f);
}

TEST_F(AudioClipTest, LoadErrorsNameTheFailingStep) {
    const std::string noise = dir.file("noise.mp3");
    {
        std::ofstream out(noise, std::ios::binary);
        for (int i = 0; i < 2048; ++i) out.put(static_cast<char>((i * 7919) & 0xff));
    }
    // A playlist naming a network segment: only local files may be opened from here.
    const std::string playlist = dir.file("list.m3u8");
    std::ofstream(playlist)
        << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.mp3\n#EXT-X-ENDLIST\n";
    struct Case {
        std::string label;
        std::string path;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"a playlist reaching out", playlist, "Cannot open source file"},
        {"a video without sound", test_media::videoMp4(), "Cannot find any audio stream"},
        {"a picture", test_media::stillJpg(), "Cannot find any audio stream"},
        {"random bytes", noise, "Cannot open source file"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label;
        std::string error;
        Shared<clip::Audio> audio = loadAudio(c.path, &error);
        EXPECT_EQ(error, c.error) << c.label;
        // A clip whose load failed decodes nothing and still hands out a frame.
        Shared<clip::Frame> frame;
        audio->seekTime(1.0f);
        EXPECT_FALSE(audio->acquireFrame(frame)) << c.label;
        EXPECT_TRUE(frame) << c.label;
    }
}

}  // namespace
