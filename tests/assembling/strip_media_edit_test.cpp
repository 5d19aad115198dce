// Editing a montage's strips: new media strips (adopting rate and size), the cut tables, the
// cut of a reversed strip that keeps every frame's picture, freeze frames, edge trims and a
// slower speed that pushes later strips.

#include <chrono>

#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip_color.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_media.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"
#include "support/test_media.h"
#include "workspace/media/file.h"

namespace {

using assembling::Strip;
using assembling::StripMedia;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::run;
using namespace std::chrono_literals;
using Parts = std::pair<Shared<Strip>, Shared<Strip>>;

class StripEdits : public MontageFixture {
protected:
    void SetUp() override {
        MontageFixture::SetUp();
        context = manager->getContext(this);
        context->frame = 0;
    }
    void TearDown() override {
        context = nullptr;
        MontageFixture::TearDown();
    }
    Shared<media::File> addFile(const std::string& path, MediaID id, Optional<media::FileType> type = {}) {
        auto file = std::make_shared<media::File>(*ws, id, false);
        file->setName("file " + std::to_string(id.value));
        if (!path.empty()) {
            EXPECT_TRUE(file->setPath(path)) << path;
        }
        if (type) file->setFileType(*type);
        ws->loadedMedias().push_back(LoadedMedia{file, 0});
        return file;
    }
    Shared<StripMedia> addMedia(const std::string& keys) {
        if (!mediaAdded_) addFile({}, MediaID{21}, media::FileType::video);
        mediaAdded_ = true;
        Shared<Strip> strip = run(
            manager->createStrip(*parseJson(R"({"type":"media","media_id":21)" + keys + "}")->asObject()));
        EXPECT_NE(strip, nullptr) << keys;
        return std::dynamic_pointer_cast<StripMedia>(strip);
    }
    Parts cut(const Shared<Strip>& strip, i64 frame) {
        return ws_test::runTicking(*ws, manager->cutStrip(context, strip, frame), 60s);
    }
    // The media frame each montage frame of the range shows, from whichever strip covers it.
    std::vector<i64> shownFrames(i64 from, i64 to) {
        std::vector<i64> out;
        for (i64 frame = from; frame < to; ++frame) {
            i64 shown = -1;
            for (const Shared<Strip>& strip : manager->strips()) {
                auto media = std::dynamic_pointer_cast<StripMedia>(strip);
                const i64 length = static_cast<i64>(media->knownDuration().value_or(0));
                if (frame < media->getPosition() || frame >= media->getPosition() + length) continue;
                shown = media->isStill() ? *media->stopframeIndex() : media->mediaFrameAt(frame);
            }
            out.push_back(shown);
        }
        return out;
    }

    Shared<assembling::ManagerContext> context;
    bool mediaAdded_ = false;
};

TEST_F(StripEdits, CutsHappenOnlyInsideTheStripAndSplitTheLength) {
    struct Case {
        i64 frame;
        i64 firstLength;  // 0: nothing cut
    };
    const Case cases[] = {{130, 30}, {100, 0}, {159, 0}, {158, 58}, {101, 1}, {99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
        Shared<Strip> colour;
        manager->createColorStrip([&](Shared<Strip> made) { colour = std::move(made); });
        colour->setPosition(100);
        colour->setDuration(60);
        auto& opacity = std::static_pointer_cast<assembling::StripColor>(colour)->opacity();
        opacity.addKeyframe(40)->value = 0.5f;
        const Parts parts = cut(colour, c.frame);
        if (c.firstLength == 0) {
            EXPECT_FALSE(parts.first);
            EXPECT_EQ(manager->strips(), std::vector<Shared<Strip>>{colour}) << "nothing changed";
            continue;
        }
        ASSERT_TRUE(parts.first && parts.second);
        EXPECT_EQ(parts.first->getPosition(), 100);
        EXPECT_EQ(parts.first->knownDuration(), static_cast<u64>(c.firstLength));
        EXPECT_EQ(parts.second->getPosition(), c.frame);
        EXPECT_EQ(parts.second->knownDuration(), static_cast<u64>(60 - c.firstLength));
        EXPECT_EQ(manager->stripCount(), 2u) << "the source is gone";
        auto& secondOpacity = std::static_pointer_cast<assembling::StripColor>(parts.second)->opacity();
        EXPECT_NE(secondOpacity.keyframeAt(40 - static_cast<i32>(c.firstLength)), nullptr) << "keyframes move";
    }
    Shared<Strip> two;
    manager->createColorStrip([&](Shared<Strip> made) { two = std::move(made); });
    two->setPosition(0);
    two->setDuration(2);
    EXPECT_FALSE(cut(two, 1).first) << "a strip of two frames cannot be cut";
}

TEST_F(StripEdits, MediaCutsSplitTheCutRangeByTheEffectiveSpeed) {
    struct Case {
        float speed;
        i64 cutEnd;
        std::array<i64, 4> ranges;
    };
    const Case cases[] = {{1.0f, 1100, {1000, 1040, 1040, 1101}}, {0.5f, 1050, {1000, 1020, 1020, 1051}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
        Shared<StripMedia> strip = addMedia(R"(,"cut_begin":1000,"cut_end":)" + std::to_string(c.cutEnd) +
                                            R"(,"position":0,"entity_row_index":0)");
        strip->setSpeedValue(c.speed);
        ASSERT_EQ(strip->knownDuration().value_or(strip->lengthFromCutRange()), 100u);
        const std::size_t rowsBefore = manager->timeline().trackCount();
        const Parts parts = cut(strip, 40);
        auto& a = static_cast<StripMedia&>(*parts.first);
        auto& b = static_cast<StripMedia&>(*parts.second);
        EXPECT_EQ((std::array<i64, 4>{a.cutBegin(), a.cutEnd(), b.cutBegin(), b.cutEnd()}), c.ranges);
        EXPECT_EQ(a.knownDuration(), 40u);
        EXPECT_EQ(b.knownDuration(), 60u);
        EXPECT_EQ(manager->timeline().trackIndex(a.timelineEntity()->track), 0u);
        EXPECT_EQ(manager->timeline().trackIndex(b.timelineEntity()->track), 0u);
        EXPECT_GT(manager->timeline().trackCount(), rowsBefore - 1) << "the copies' row stays below";
    }
}

TEST_F(StripEdits, AReversedStripSplitKeepsEveryFramesPicture) {
    manager->setFramerate(30.0f);
    Shared<StripMedia> strip = addMedia(
        R"(,"cut_begin":0,"cut_end":100,"position":100,"entity_row_index":0,"reversed":true)");
    strip->setSpeedValue(1.0f);
    const std::vector<i64> before = shownFrames(100, 200);
    const Parts parts = cut(strip, 150);
    ASSERT_TRUE(parts.first);
    EXPECT_EQ(shownFrames(100, 200), before) << "the first part plays the upper half first";

    ASSERT_TRUE(ws_test::runTicking(*ws, manager->stopframeStrip(context, parts.second, 170, 10), 60s));
    const std::vector<i64> frozen = shownFrames(100, 210);
    for (i64 f = 0; f < 70; ++f) EXPECT_EQ(frozen[f], before[f]) << "before the freeze, frame " << 100 + f;
    for (i64 f = 70; f < 80; ++f) EXPECT_EQ(frozen[f], before[69]) << "the freeze holds the last frame shown";
    for (i64 f = 80; f < 110; ++f) EXPECT_EQ(frozen[f], before[f - 10]) << "then it plays on, frame " << 100 + f;
}

TEST_F(StripEdits, AFreezeFrameSitsBetweenThePartsAndPushesTheRow) {
    manager->setFramerate(30.0f);
    Shared<StripMedia> strip = addMedia(R"(,"cut_begin":0,"cut_end":60,"position":100,"entity_row_index":0)");
    Shared<StripMedia> later = addMedia(R"(,"cut_begin":0,"cut_end":20,"position":160,"entity_row_index":0)");
    ASSERT_TRUE(ws_test::runTicking(*ws, manager->stopframeStrip(context, strip, 130, 15), 60s));
    ASSERT_EQ(manager->stripCount(), 4u);
    std::vector<std::tuple<i64, u64, bool>> layout;
    for (const Shared<Strip>& s : manager->strips())
        layout.emplace_back(s->getPosition(), s->knownDuration().value_or(0), static_cast<StripMedia&>(*s).isStill());
    std::sort(layout.begin(), layout.end());
    EXPECT_EQ(layout, (std::vector<std::tuple<i64, u64, bool>>{
                          {100, 30, false}, {130, 15, true}, {145, 30, false}, {175, 20, false}}));
    for (const Shared<Strip>& s : manager->strips()) {
        auto& media = static_cast<StripMedia&>(*s);
        if (media.isStill()) {
            EXPECT_EQ(media.stopframeIndex(), 29) << "the frame before the second part's first";
        }
    }

    Shared<StripMedia> picture = std::static_pointer_cast<StripMedia>(manager->strips().back());
    for (const Shared<Strip>& s : manager->strips()) {
        if (static_cast<StripMedia&>(*s).isStill()) picture = std::static_pointer_cast<StripMedia>(s);
    }
    EXPECT_FALSE(ws_test::runTicking(*ws, manager->stopframeStrip(context, picture, 135, 5), 60s))
        << "a freeze frame is not frozen again";
    Shared<Strip> colour;
    manager->createColorStrip([&](Shared<Strip> made) { colour = std::move(made); });
    colour->setDuration(60);
    EXPECT_FALSE(ws_test::runTicking(*ws, manager->stopframeStrip(context, colour, 30, 5), 60s));
}

TEST_F(StripEdits, TrimsMoveTheCutRangeAndStopAtTheMedia) {
    manager->setFramerate(25.0f);
    Shared<StripMedia> strip = addMedia(R"(,"cut_begin":10,"cut_end":40,"position":100,"entity_row_index":0,)"
                                        R"("duration_original":50,"framerate_original":25)");
    struct Case {
        bool start;
        float seconds;
        i64 cutBegin, cutEnd, position;
    };
    const Case cases[] = {
        {false, 0.4f, 10, 50, 100},   // 10 frames later stops at the media's 50
        {false, -0.2f, 10, 35, 100},  // 5 frames earlier
        {false, -4.0f, 10, 11, 100},  // never shorter than one frame
        {true, 0.2f, 15, 40, 105},    // the start moves, and the strip with it
        {true, -1.0f, 0, 40, 100},    // before the media's first frame: the position stays
        {true, 4.0f, 39, 40, 200},    // at most cutEnd - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.start ? "start " : "end ") << c.seconds);
        strip->setPosition(100);
        strip->setCutBegin(10);
        strip->setCutEnd(40);
        strip->rememberRange();
        assembling::MediaTrim trim;
        trim.startEdge = c.start;
        trim.endEdge = !c.start;
        trim.offsetSeconds = c.seconds;
        strip->applyTrim(context.get(), *strip->timelineEntity(), trim);
        EXPECT_EQ(strip->cutBegin(), c.cutBegin);
        EXPECT_EQ(strip->cutEnd(), c.cutEnd);
        EXPECT_EQ(strip->getPosition(), c.position);
    }
}

TEST_F(StripEdits, HalvingTheSpeedPushesTheLaterStripsOfTheRow) {
    Shared<StripMedia> strip = addMedia(R"(,"cut_begin":0,"cut_end":60,"position":0,"entity_row_index":0)");
    Shared<StripMedia> next = addMedia(R"(,"cut_begin":0,"cut_end":30,"position":60,"entity_row_index":0)");
    Shared<StripMedia> other = addMedia(R"(,"cut_begin":0,"cut_end":30,"position":60,"entity_row_index":1)");
    strip->setSpeed(context->getStripContext(*strip), 0.5f);
    EXPECT_EQ(strip->knownDuration().value_or(strip->lengthNow()), 120u);
    EXPECT_EQ(next->getPosition(), 120);
    EXPECT_EQ(other->getPosition(), 60) << "another row stays";
    strip->setSpeed(context->getStripContext(*strip), 2.0f);
    EXPECT_EQ(next->getPosition(), 120) << "a faster strip leaves a gap";
}

class NewMediaStrip : public StripEdits {
protected:
    AsyncResult<Shared<Strip>> create(MediaID id, bool adopt) {
        return ws_test::runTicking(*ws, manager->createNewStripMedia({scope, context, id, adopt}), 60s);
    }
    WatcherMaster scope;
};

TEST_F(NewMediaStrip, TheFirstVideoGivesItsRateAndLargeSizes) {
    struct Case {
        const char* size;
        std::pair<u32, u32> resolution;
    };
    const Case cases[] = {
        {"1920x1080", {1920, 1080}}, {"1280x720", {1280, 720}}, {"1920x720", {1280, 720}}, {"720x1280", {1280, 720}}};
    i64 id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TearDown();
        SetUp();
        addFile(test_media::montageToneVideo("25", 440, 1, c.size), MediaID{++id});
        AsyncResult<Shared<Strip>> made = create(MediaID{id}, true);
        ASSERT_TRUE(made) << made.errorText();
        EXPECT_EQ(made.get()->getPosition(), 0);
        EXPECT_EQ(manager->trackRowIndex(*made.get()->track), 0);
        EXPECT_FLOAT_EQ(manager->framerate(), 25.0f);
        EXPECT_EQ(manager->resolution(), c.resolution);
        auto& media = static_cast<StripMedia&>(*made.get());
        EXPECT_EQ(media.durationOriginal(), 25);
        EXPECT_EQ(media.cutEnd(), 25);
    }
}

TEST_F(NewMediaStrip, PicturesGiveTheRateOfAnEmptyMontageAndASetRateStays) {
    addFile(test_media::montagePicturePng(), MediaID{51}, media::FileType::image);
    AsyncResult<Shared<Strip>> picture = create(MediaID{51}, true);
    ASSERT_TRUE(picture) << picture.errorText();
    EXPECT_TRUE(manager->hasFramerate()) << "the picture's clip gives the rate";
    EXPECT_TRUE(static_cast<StripMedia&>(*picture.get()).isStill());

    const float rate = manager->framerate();
    addFile(test_media::montageToneVideo("50", 440, 1), MediaID{52});
    AsyncResult<Shared<Strip>> video = create(MediaID{52}, true);
    ASSERT_TRUE(video);
    EXPECT_EQ(manager->framerate(), rate) << "a set rate stays";
    EXPECT_EQ(manager->trackRowIndex(*video.get()->track), 1) << "the first empty track";
}

}  // namespace
