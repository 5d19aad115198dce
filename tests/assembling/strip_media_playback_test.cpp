// A media strip while its montage plays: the media frame its clip is sought to (forward,
// reversed, at the edges), the clip released off screen, a missing file that never blocks, fades,
// the picture fitted into its box, and a generated two-strip montage stepped and mixed frame by
// frame through a playback context: the right tone at the right time, on the right channels.

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "assembling/manager/manager_context.h"
#include "assembling/strip/media_picture_fit.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "assembling_test_support.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "support/test_media.h"
#include "workspace/media/file.h"

namespace {

using assembling::StripMedia;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;
using namespace std::chrono_literals;

// Zero crossings of one channel, as a frequency.
float toneOf(const std::vector<i16>& sound, int channel) {
    int crossings = 0;
    for (std::size_t i = channel + 2; i < sound.size(); i += 2) {
        if ((sound[i - 2] < 0) != (sound[i] < 0)) ++crossings;
    }
    const float seconds = static_cast<float>(sound.size() / 2) / 48000.0f;
    return static_cast<float>(crossings) / 2.0f / seconds;
}

// Root mean square of the left channel over that of the right: 2 for the test media's tones, 0.5
// when the channels are swapped.
double leftOverRight(const std::vector<i16>& sound) {
    double sums[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < sound.size(); ++i) sums[i % 2] += static_cast<double>(sound[i]) * sound[i];
    return sums[1] > 0.0 ? std::sqrt(sums[0] / sums[1]) : 0.0;
}

class MediaStripPlayback : public MontageFixture {
protected:
    void SetUp() override {
        MontageFixture::SetUp();
        context = manager->getContext(this);
    }
    void TearDown() override {
        context = nullptr;
        MontageFixture::TearDown();
    }
    void addFile(const std::string& path, MediaID id) {
        auto file = std::make_shared<media::File>(*ws, id, false);
        file->setName("file " + std::to_string(id.value));
        if (!path.empty()) {
            EXPECT_TRUE(file->setPath(path)) << path;
        }
        ws->loadedMedias().push_back(LoadedMedia{file, 0});
    }
    Shared<StripMedia> add(const std::string& keys) {
        Shared<assembling::Strip> strip = run(
            manager->createStrip(*parseJson(R"({"type":"media")" + keys + "}")->asObject()));
        EXPECT_NE(strip, nullptr) << keys;
        return std::dynamic_pointer_cast<StripMedia>(strip);
    }
    // Steps the playback to the frame and waits until every strip shows it.
    void step(i64 frame) {
        ASSERT_TRUE(ws_test::tickUntil(
            *ws, [&] { return manager->setFrame(context, frame, true) != 3; }, 60s));
        ASSERT_TRUE(ws_test::tickUntil(
            *ws, [&] { return manager->isFrameReady(context); }, 60s));
    }
    assembling::StripContextMedia& holder(StripMedia& strip) { return context->getStripContext(strip)->mediaContext(); }

    Shared<assembling::ManagerContext> context;
};

TEST_F(MediaStripPlayback, TheClipIsSoughtInsideTheStripAndReleasedOutside) {
    manager->setFramerate(25.0f);
    addFile(test_media::montageToneVideo("25", 440, 2), MediaID{21});
    Shared<StripMedia> strip = add(R"(,"media_id":21,"cut_begin":10,"cut_end":40,"position":10,"entity_row_index":0,)"
                                   R"("duration_original":50,"framerate_original":25)");
    u64 length = 0;
    strip->getDuration(nullptr, [&](u64 frames) { length = frames; });
    ASSERT_EQ(length, 30u);

    struct Case {
        i64 frame;
        bool reversed;
        int seek;
    };
    const Case cases[] = {{10, false, 10}, {39, false, 39}, {10, true, 40}, {39, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << (c.reversed ? " reversed" : ""));
        strip->setReversed(c.reversed);
        step(c.frame);
        const Shared<clip::Clip> clip = holder(*strip).clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->currentFrame(), c.seek);
    }
    EXPECT_EQ(strip->updateFrame(*context->getStripContext(*strip), 40, {}), 1) << "P + D is past the strip";
    EXPECT_EQ(holder(*strip).clip(), nullptr) << "and its clip is given back";
    EXPECT_EQ(strip->updateFrame(*context->getStripContext(*strip), 9, {}), 1);
}

TEST_F(MediaStripPlayback, AStripWhoseFileIsMissingNeverBlocksAndIsSilent) {
    addFile({}, MediaID{22});
    Shared<StripMedia> strip = add(R"(,"media_id":22,"cut_begin":0,"cut_end":30,"entity_row_index":0)");
    auto stripContext = context->getStripContext(*strip);
    context->frame = 0;
    EXPECT_FALSE(strip->isFrameReady(*stripContext)) << "the first look starts the clip";
    ASSERT_TRUE(ws_test::tickUntil(
        *ws, [&] { return strip->isFrameReady(*stripContext); }, 60s));
    EXPECT_TRUE(strip->clipFailed());
    EXPECT_EQ(strip->updateFrame(*stripContext, 5, {}), 1);
    EXPECT_TRUE(strip->takeAudioSamples(*stripContext).empty());
    step(6);
}

TEST_F(MediaStripPlayback, FadesRampTheVolumeAtBothEnds) {
    addFile(test_media::montageToneVideo("25", 440, 2), MediaID{21});
    Shared<StripMedia> strip = add(
        R"(,"media_id":21,"cut_begin":0,"cut_end":900,"position":300,)"
        R"("entity_row_index":0,"audio_params":{"fade_in_duration":2,"fade_out_duration":1},)"
        R"("Vvolume":{"val":0.8})");
    auto stripContext = context->getStripContext(*strip);
    // 30 frames per second: the strip lies from 10 s to 40 s.
    const std::pair<i64, float> cases[] = {{300, 0.0f}, {330, 0.4f}, {360, 0.8f}, {900, 0.8f}, {1185, 0.4f}};
    for (const auto& [frame, gain] : cases) {
        context->frame = frame;
        EXPECT_NEAR(strip->audioVolume(*stripContext), gain, 1e-5f) << "frame " << frame;
    }
}

TEST(MediaPictureFit, BoxesKeepThePicturesAspectAndCropsNarrowThem) {
    struct Case {
        const char* name;
        assembling::MediaPictureBox box;
        float aspect;
        float x, y, width, height;
        i32 pixelWidth, pixelHeight;
    };
    const Case cases[] = {
        {"4:3 in 2 x 1", {0.0f, 0.0f, 2.0f, 1.0f}, 4.0f / 3.0f, 1.0f / 3.0f, 0.0f, 4.0f / 3.0f, 1.0f, 960, 720},
        {"16:9 in 1 x 1", {0.0f, 0.0f, 1.0f, 1.0f}, 16.0f / 9.0f, 0.0f, 0.21875f, 1.0f, 0.5625f, 720, 405},
        {"stretched", {0.0f, 0.0f, 2.0f, 1.0f, 0, 0, 0, 0, false}, 4.0f / 3.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1440, 720},
        {"left crop", {0.0f, 0.0f, 1.0f, 1.0f, 0.25f, 0, 0, 0, false}, 1.0f, 0.125f, 0.0f, 0.75f, 1.0f, 720, 720},
        {"all sides",
         {0.0f, 0.0f, 1.0f, 1.0f, 0.25f, 0.25f, 0.25f, 0.25f, false},
         1.0f,
         0.0f,
         0.0f,
         1.0f,
         1.0f,
         1440,
         1440},
        {"top crop", {0.0f, 0.0f, 1.0f, 1.0f, 0, 0.5f, 0, 0, false}, 1.0f, 0.0f, 0.25f, 1.0f, 0.5f, 720, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const assembling::FittedPicture fit = assembling::fitPicture(c.box, c.aspect, 720);
        EXPECT_NEAR(fit.x, c.x, 1e-5f);
        EXPECT_NEAR(fit.y, c.y, 1e-5f);
        EXPECT_NEAR(fit.width, c.width, 1e-5f);
        EXPECT_NEAR(fit.height, c.height, 1e-5f);
        EXPECT_EQ(fit.pixelWidth, c.pixelWidth);
        EXPECT_EQ(fit.pixelHeight, c.pixelHeight);
    }
    EXPECT_FALSE(assembling::isDrawableSize(assembling::fitPicture({0.0f, 0.0f, 12.0f, 1.0f}, 12.0f, 720)))
        << "8640 pixels wide";
    EXPECT_TRUE(assembling::isDrawableSize(assembling::fitPicture({0.0f, 0.0f, 11.0f, 1.0f}, 11.0f, 720)));
    EXPECT_FALSE(assembling::isDrawableSize(assembling::fitPicture({0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 720)));
}

TEST_F(MediaStripPlayback, ATwoStripMontageGivesEachStripsToneInTurnOnTheRightChannels) {
    manager->setFramerate(25.0f);
    addFile(test_media::montageToneVideo("25", 440, 2), MediaID{21});
    addFile(test_media::montageToneVideo("25", 1000, 2), MediaID{22});
    add(R"(,"media_id":21,"cut_begin":0,"cut_end":25,"position":0,"entity_row_index":0,)"
        R"("duration_original":50,"framerate_original":25)");
    add(R"(,"media_id":22,"cut_begin":0,"cut_end":25,"position":25,"entity_row_index":1,)"
        R"("duration_original":50,"framerate_original":25)");
    std::vector<Shared<clip::Frame>> records;
    for (i64 frame = 0; frame < 50; ++frame) {
        step(frame);
        Shared<clip::Frame> record;
        ASSERT_TRUE(manager->mixFrameAudio(context, record));
        records.push_back(record);
    }
    for (i64 frame : {5, 12, 20}) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(records[frame]->sound.size(), 3840u);
        EXPECT_NEAR(toneOf(records[frame]->sound, 0), 440.0f, 60.0f);
        EXPECT_NEAR(leftOverRight(records[frame]->sound), 2.0, 0.2) << "left twice as loud as right";
    }
    for (i64 frame : {30, 38, 45}) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(records[frame]->sound.size(), 3840u);
        EXPECT_NEAR(toneOf(records[frame]->sound, 0), 1000.0f, 60.0f);
        EXPECT_NEAR(leftOverRight(records[frame]->sound), 2.0, 0.2);
    }
}

TEST_F(MediaStripPlayback, AtNtscRatesDroppedRecordsNeverSwapTheChannels) {
    manager->setFramerate(29.97f);
    addFile(test_media::montageToneVideo("30000/1001", 440, 2), MediaID{21});
    add(R"(,"media_id":21,"cut_begin":0,"cut_end":50,"position":0,"entity_row_index":0,)"
        R"("duration_original":59,"framerate_original":29.97)");
    std::vector<i16> heard;
    for (i64 frame = 0; frame < 45; ++frame) {
        step(frame);
        Shared<clip::Frame> record;
        ASSERT_TRUE(manager->mixFrameAudio(context, record));
        EXPECT_EQ(record->sound.size() % 2, 0u) << "frame " << frame;
        // The player drops a record now and then; what it keeps must stay left, right, left, ...
        if (frame % 3 == 2 || frame < 3) continue;
        heard.insert(heard.end(), record->sound.begin(), record->sound.end());
    }
    ASSERT_GT(heard.size(), 48000u);
    EXPECT_NEAR(leftOverRight(heard), 2.0, 0.2);
}

}  // namespace
