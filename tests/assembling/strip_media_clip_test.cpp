// A media strip's clip per playback: made once for every early request and answered in order,
// skipped requesters, final failure, a replaced media, and what the strip learns from the clip
// (length, rate, speed multiplier, cut range) for videos of other rates, sound and pictures.

#include <chrono>
#include <memory>

#include "../clip/fake_clip.h"
#include "assembling/manager/manager_context.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_context_media.h"
#include "assembling/strip/strip_media.h"
#include "assembling_test_support.h"
#include "clip/clip.h"
#include "support/test_media.h"
#include "workspace/media/file.h"

namespace {

using assembling::StripContextMedia;
using assembling::StripMedia;
using assembling_test::MontageFixture;
using namespace std::chrono_literals;

class MediaStripClip : public MontageFixture {
protected:
    void SetUp() override {
        MontageFixture::SetUp();
        context = manager->getContext(this);
    }
    void TearDown() override {
        context = nullptr;
        MontageFixture::TearDown();
    }
    Shared<media::File> file(const std::string& path, MediaID id) {
        auto made = std::make_shared<media::File>(*ws, id, false);
        made->setName("file " + std::to_string(id.value));
        EXPECT_FALSE(path.empty());
        made->setPath(path);
        return made;
    }
    Shared<StripMedia> strip(Shared<media::Media> media) {
        auto made = std::make_shared<StripMedia>(*manager, nullptr);
        made->setMedia(std::move(media));
        return made;
    }
    Shared<assembling::StripContext> stripContext(StripMedia& strip) { return context->getStripContext(strip); }
    void settle(const std::function<bool()>& ready) { ASSERT_TRUE(ws_test::tickUntil(*ws, ready, 60s)); }

    Shared<assembling::ManagerContext> context;
};

TEST_F(MediaStripClip, EarlyRequestsShareOneClipAndAreAnsweredInOrder) {
    Shared<StripMedia> media = strip(file(test_media::montageToneVideo("25", 440, 2), MediaID{21}));
    StripContextMedia& holder = stripContext(*media)->mediaContext();
    std::vector<std::string> answers;
    std::vector<Shared<clip::Clip>> clips;
    WatcherMaster first;
    WatcherMaster third;
    auto gone = std::make_unique<WatcherMaster>();
    auto record = [&](std::string who) {
        return [&answers, &clips, who](StripContextMedia::ClipResult result) {
            answers.push_back(who);
            clips.push_back(result ? result.get() : nullptr);
        };
    };
    holder.getClip(first, record("first"));
    EXPECT_TRUE(holder.isLoading());
    EXPECT_EQ(context->pendingLoadCount(), 1u) << "the playback waits for the strip";
    holder.getClip(*gone, record("gone"));
    holder.getClip(third, record("third"));
    gone.reset();
    settle([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"third", "first"})) << "queued first, the starter last";
    ASSERT_NE(clips[0], nullptr);
    EXPECT_EQ(clips[0], clips[1]) << "one clip for all";
    EXPECT_EQ(context->pendingLoadCount(), 0u);

    holder.getClip(first, record("later"));
    EXPECT_EQ(answers.back(), "later") << "a held clip answers at once";
    EXPECT_EQ(clips.back(), clips[0]);

    // A replaced media makes the next request release the old clip.
    media->setMedia(file(test_media::montageToneVideo("30", 550, 2), MediaID{22}));
    EXPECT_EQ(holder.clip(), nullptr);
}

TEST_F(MediaStripClip, AFailedMakingAnswersEveryoneWithAnErrorAndIsFinal) {
    auto missing = std::make_shared<media::File>(*ws, MediaID{23}, false);
    missing->setName("gone");
    EXPECT_FALSE(missing->setPath(directory.file("missing.mp4")));
    Shared<StripMedia> media = strip(missing);
    StripContextMedia& holder = stripContext(*media)->mediaContext();
    std::vector<std::string> errors;
    WatcherMaster scope;
    auto record = [&errors](StripContextMedia::ClipResult result) {
        errors.push_back(result ? "clip" : result.errorText());
    };
    holder.getClip(scope, record);
    holder.getClip(scope, record);
    settle([&] { return errors.size() == 2; });
    EXPECT_NE(errors[0], "clip");
    EXPECT_NE(errors[1], "clip");
    EXPECT_TRUE(holder.hasFailed());
    holder.getClip(scope, record);
    EXPECT_EQ(errors.back(), "Failed to allocate clip") << "no second attempt";

    // The strip learns the defaults instead.
    bool done = false;
    ws->taskRunner()->startTask([](StripMedia& s, Shared<assembling::StripContext> c, bool& flag) -> co::Task<void> {
        co_await s.fillInitialData(std::move(c));
        flag = true;
    }(*media, stripContext(*media), done));
    settle([&] { return done; });
    EXPECT_EQ(media->durationOriginal(), 30);
    EXPECT_EQ(media->framerateOriginal(), 30.0f);
    EXPECT_EQ(media->cutEnd(), 30);
}

TEST_F(MediaStripClip, TheStripLearnsLengthRateAndMultiplierFromItsClip) {
    struct Case {
        const char* name;
        std::string path;
        i64 frames;
        float rate;
        float multiplier;
    };
    const Case cases[] = {
        {"25 fps video", test_media::montageToneVideo("25", 440, 2), 50, 25.0f, 25.0f / 30.0f},
        {"50 fps video", test_media::montageToneVideo("50", 880, 1), 50, 50.0f, 50.0f / 30.0f},
        {"12.5 s of sound", test_media::montageToneAudio(), 375, 30.0f, 1.0f},
    };
    i64 id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shared<StripMedia> media = strip(file(c.path, MediaID{++id}));
        i64 learned = -1;
        media->getOriginalDuration(stripContext(*media), [&](i64 frames) { learned = frames; });
        settle([&] { return learned >= 0; });
        EXPECT_EQ(learned, c.frames);
        EXPECT_EQ(media->durationOriginal(), c.frames);
        ASSERT_TRUE(media->framerateOriginal());
        EXPECT_NEAR(*media->framerateOriginal(), c.rate, 0.01f);
        EXPECT_NEAR(media->projectSpeedMultiplier(), c.multiplier, 1e-4f);
        EXPECT_EQ(media->cutBegin(), 0);
        EXPECT_EQ(media->cutEnd(), c.frames) << "an empty cut range becomes the whole media";
    }
}

TEST_F(MediaStripClip, ALengthAskedInAPlaybackWaitsForTheClipsFacts) {
    Shared<StripMedia> media = strip(file(test_media::montageToneVideo("25", 440, 2), MediaID{35}));
    std::optional<u64> length;
    media->getDuration(stripContext(*media).get(), [&](u64 frames) { length = frames; });
    EXPECT_FALSE(length) << "the clip is made first";
    settle([&] { return length.has_value(); });
    EXPECT_EQ(*length, 60u) << "50 frames at 25 per second in a 30 fps montage";
    EXPECT_EQ(media->cutEnd(), 50);
}

TEST_F(MediaStripClip, ClipLengthsConvertIntoMontageFramesAndAnalysisNeedsARate) {
    auto clip = std::make_shared<clip_test::FakeClip>(*ws, 90'000);
    const auto [frames, ratio] = manager->clipLengthInProjectFrames(clip);
    EXPECT_NEAR(ratio, 0.8333f, 1e-4f) << "25 fps in a 30 fps montage";
    EXPECT_EQ(frames, 108'000);

    auto media = std::make_shared<media::File>(*ws, MediaID{40}, false);
    media->setUuid(MediaUuid(Uuid::random()));
    Shared<StripMedia> s = strip(media);
    s->setCutBegin(50);
    s->setCutEnd(100);
    EXPECT_FALSE(s->analysisRange()) << "no rate known: no division";
    s->setMediaFacts(1000, 25.0f);
    ASSERT_TRUE(s->analysisRange());
    EXPECT_FLOAT_EQ(s->analysisRange()->beginSeconds, 2.0f);
    EXPECT_FLOAT_EQ(s->analysisRange()->endSeconds, 4.0f);
}

}  // namespace
