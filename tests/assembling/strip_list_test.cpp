// The strip list and the playback contexts: strips read from an array (one that fails costs only
// itself), removal pruning the media's dependencies, gaps, ordering, selection, and stepping a
// playback frame by frame.

#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip/strip_registry.h"
#include "assembling_test_support.h"
#include "gui/components/transform_rect_editor.h"
#include "recording_strip.h"
#include "support/log_capture.h"

namespace {

using assembling::ManagerContext;
using assembling::Strip;
using assembling_test::MontageFixture;
using assembling_test::parseJson;
using assembling_test::RecordingStrip;
using assembling_test::run;

class StripList : public MontageFixture {
protected:
    // The recording kind replaces the library's timer strip, which registers with the montage.
    void SetUp() override {
        MontageFixture::SetUp();
        kind = std::make_unique<assembling_test::RecordingStripKind>();
    }
    void TearDown() override {
        kind.reset();
        MontageFixture::TearDown();
    }

    // A recording strip on the row, read through the montage's own reader.
    Shared<RecordingStrip> add(i64 position, u64 duration, int row = 0, Optional<i64> mediaId = {}) {
        std::string json = R"({"type":"timer","position":)" + std::to_string(position) + R"(,"duration":)" +
                           std::to_string(duration) + R"(,"entity_row_index":)" + std::to_string(row);
        if (mediaId) json += R"(,"media_id":)" + std::to_string(*mediaId);
        Shared<Strip> strip = run(manager->createStrip(*parseJson(json + "}")->asObject()));
        if (mediaId) media->addDepend(MediaID{*mediaId});
        return std::static_pointer_cast<RecordingStrip>(strip);
    }
    std::vector<i64> positions() const {
        std::vector<i64> out;
        for (const Shared<Strip>& strip : manager->strips()) out.push_back(strip->getPosition());
        return out;
    }

    uniqptr<assembling_test::RecordingStripKind> kind;
};

TEST_F(StripList, ElementsThatAreNoStripsAreLeftOutAndAThrowingReaderCostsOneStrip) {
    ASSERT_TRUE(run(manager->parseJSONStrips(
        *parseJson(R"([7,{"position":1},{"type":"Color"},{"type":"text","entity_row_index":0}])")->asArray())));
    EXPECT_EQ(manager->stripCount(), 0u) << "a text strip without its colour and text is refused";

    LogCapture log;
    ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson(R"([{"type":"timer","position":1,"entity_row_index":0},
        {"type":"timer","throw":true},{"type":"timer","position":2,"entity_row_index":0}])")
                                                  ->asArray())));
    EXPECT_EQ(positions(), (std::vector<i64>{1, 2}));
    const std::string lines = log.take();
    EXPECT_NE(lines.find("Failed to create assembling strip: damaged strip"), std::string::npos) << lines;
}

TEST_F(StripList, StripsOfKindsThisProgramCannotMakeAreKeptAsRead) {
    // Media strips are unregistered here: a saved montage must not lose a kind it cannot make.
    assembling::registerStripType(assembling::StripType::media, {});
    const std::string media = R"({"type":"media","media_id":4,"position":30,"uuid":"x"})";
    ASSERT_TRUE(run(manager->parseJSONStrips(
        *parseJson("[" + media + R"(,{"type":"timer","position":1,"entity_row_index":0},{"type":"Media"}])")
             ->asArray())));
    EXPECT_EQ(manager->stripCount(), 1u);
    EXPECT_EQ(manager->unbuiltStripCount(), 1u) << "an unknown type name is dropped";
    EXPECT_EQ(this->media->depends(), (std::vector<MediaID>{MediaID{4}}));
    ojson::Object out;
    manager->toJson(out);
    const ojson::Array& strips = out.getArray("strips");
    ASSERT_EQ(strips.payload().size(), 2u);
    EXPECT_EQ(strips.payload()[1]->write(), parseJson(media)->write());
    manager->removeStripAt(0);
    EXPECT_EQ(this->media->depends(), (std::vector<MediaID>{MediaID{4}})) << "the kept strip still shows media 4";
    ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
    EXPECT_EQ(manager->unbuiltStripCount(), 0u);
    EXPECT_TRUE(this->media->depends().empty());
}

TEST_F(StripList, RemovalPrunesTheMediaThatNoStripShowsAnyMore) {
    Shared<RecordingStrip> a = add(0, 10, 0, 4);
    Shared<RecordingStrip> b = add(10, 10, 0, 4);
    Shared<RecordingStrip> c = add(20, 10, 0, 8);
    manager->selectStrip(b);
    manager->removeStrip(c);
    EXPECT_EQ(media->depends(), (std::vector<MediaID>{MediaID{4}}));
    manager->removeStrip(b);
    EXPECT_EQ(media->depends(), (std::vector<MediaID>{MediaID{4}})) << "another strip still shows media 4";
    EXPECT_TRUE(manager->selectedStrips().empty());
    ASSERT_TRUE(run(manager->parseJSONStrips(*parseJson("[]")->asArray())));
    EXPECT_EQ(manager->stripCount(), 0u);
    EXPECT_TRUE(media->depends().empty());
}

TEST_F(StripList, GapsCloseUpToTheEarlierStripsEnd) {
    Shared<RecordingStrip> first = add(100, 20, 0);
    Shared<RecordingStrip> later = add(150, 10, 1);
    manager->closeGapBefore(nullptr, first);
    EXPECT_EQ(positions(), (std::vector<i64>{0, 50})) << "no earlier strip: the strip and the later ones move by 100";

    Shared<RecordingStrip> unknown = add(200, 30, 2);
    unknown->answersDuration = false;
    Shared<RecordingStrip> after = add(260, 5, 3);
    manager->closeGapBefore(nullptr, after);
    EXPECT_EQ(after->getPosition(), 200) << "a strip of unknown length ends at its start (200)";

    manager->closeAllGaps(nullptr);
    EXPECT_EQ(positions(), (std::vector<i64>{0, 20, 30, 30}));
}

TEST_F(StripList, SortingSelectionAndTheFirstEmptyTrack) {
    add(30, 5, 0);
    add(10, 5, 0);
    add(20, 5, 0);
    const std::vector<Shared<Strip>> before = manager->sortStripsByPosition();
    EXPECT_EQ(positions(), (std::vector<i64>{10, 20, 30}));
    EXPECT_EQ(before[0]->getPosition(), 30) << "the former order comes back";

    manager->selectStrip(before[0]);
    manager->selectStrip(before[0]);
    EXPECT_EQ(manager->selectedStrips().size(), 1u);

    Shared<Strip> colour;
    manager->createColorStrip([&](Shared<Strip> made) { colour = std::move(made); });
    EXPECT_EQ(manager->trackRowIndex(*colour->track), 1) << "row 0 holds strips";
    manager->createColorStrip([&](Shared<Strip> made) { colour = std::move(made); });
    EXPECT_EQ(manager->trackRowIndex(*colour->track), 2) << "every row holds strips: a row is added";
    EXPECT_EQ(manager->timeline().trackCount(), 3u);
}

class Playback : public StripList {};

TEST_F(Playback, AFreshContextHasNoFrameAndAnEmptyMontageNoLength) {
    Shared<ManagerContext> context = manager->getContext(this);
    EXPECT_EQ(manager->getContext(this), context);
    EXPECT_EQ(context->frame, -1);
    EXPECT_EQ(manager->currentFrame(context), 0);
    EXPECT_FLOAT_EQ(context->currentTime(), -1.0f / 30.0f);
    EXPECT_EQ(manager->getTotalDuration(context), 0);

    ManagerContext unowned(*manager);
    Shared<RecordingStrip> strip = add(0, 1);
    EXPECT_THROW(unowned.getStripContext(*strip), std::bad_weak_ptr);
}

TEST_F(Playback, JumpsDropTheSoundAndResetEveryStripSequentialStepsKeepIt) {
    Shared<RecordingStrip> a = add(0, 100, 0);
    Shared<RecordingStrip> b = add(0, 100, 1);
    Shared<ManagerContext> context = manager->getContext(this);
    ASSERT_EQ(manager->setFrame(context, 10, false), 0);
    struct Case {
        i64 from;
        i64 to;
        bool force;
        int status;
        bool keepsSound;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {10, 11, false, 0, true, {"update 11"}},         {10, 12, false, 0, false, {"reset", "update 12"}},
        {10, 9, false, 0, false, {"reset", "update 9"}}, {10, 10, false, 2, true, {}},
        {10, 10, true, 0, true, {"update 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        context->frame = c.from;
        context->audioBuffers[a.get()] = {1, 2, 3};
        a->calls.clear();
        b->calls.clear();
        EXPECT_EQ(manager->setFrame(context, c.to, c.force), c.status);
        EXPECT_EQ(context->audioBuffers.count(a.get()), c.keepsSound ? 1u : 0u);
        EXPECT_EQ(a->calls, c.calls);
        EXPECT_EQ(b->calls, c.calls);
        EXPECT_EQ(context->frame, c.to);
    }
}

TEST_F(Playback, AStripStillLoadingStopsTheStep) {
    Shared<RecordingStrip> a = add(0, 10, 0);
    Shared<RecordingStrip> b = add(0, 10, 1);
    Shared<RecordingStrip> c = add(0, 10, 2);
    b->updateStatus = 3;
    Shared<ManagerContext> context = manager->getContext(this);
    EXPECT_EQ(manager->setFrame(context, 0, false), 3);
    EXPECT_EQ(context->frame, 0) << "the frame is already the new one";
    EXPECT_EQ(a->calls, (std::vector<std::string>{"update 0"}));
    EXPECT_TRUE(c->calls.empty()) << "the strips after it are not prepared";
}

TEST_F(Playback, AStripOfUnknownLengthCountsTenFramesForTheTotalAndOneForActivity) {
    Shared<RecordingStrip> strip = add(100, 50, 0);
    strip->answersDuration = false;
    Shared<ManagerContext> context = manager->getContext(this);
    EXPECT_EQ(manager->getTotalDuration(context), 110);
    context->frame = 100;
    EXPECT_TRUE(manager->isStripActive(context, *strip));
    context->frame = 101;
    EXPECT_FALSE(manager->isStripActive(context, *strip));
    EXPECT_TRUE(manager->stripsActiveAt(context).empty());

    std::vector<Shared<assembling::StripContext>> loading;
    for (int i = 0; i < 5; ++i) {
        loading.push_back(std::make_shared<assembling::StripContext>(nullptr, context, strip.get()));
        context->pendingLoads.push_back(loading.back());
    }
    EXPECT_EQ(context->pendingLoadCount(), 5u);
    loading.pop_back();
    EXPECT_EQ(context->pendingLoadCount(), 4u) << "an expired entry is erased on the way";
}

class OnPictureEditing : public StripList {};

TEST_F(OnPictureEditing, PositionsAreScaledIntoTheMontageAndEveryStripIsAsked) {
    manager->setResolution(1920, 1080);
    Shared<Strip> late;
    manager->createColorStrip([&](Shared<Strip> strip) { late = std::move(strip); });
    late->setPosition(500);
    manager->selectStrip(late);
    Shared<ManagerContext> context = manager->getContext(this);
    ASSERT_EQ(manager->setFrame(context, 0, false), 0);
    ASSERT_FALSE(manager->isStripActive(context, *late));

    bool changed = false;
    // x = 1 of the preview is the picture's right edge, 1920 / 1080 in montage space: the strip's
    // top-right corner handle takes the press although the strip is not shown now.
    EXPECT_EQ(manager->transformEditorPress(1, changed, {1.0f, 0.0f}), 1);
    EXPECT_TRUE(late->transformEditor().draggingCorner);
    EXPECT_TRUE(manager->transformEditorMove(changed, {0.9f, 0.1f}));
    manager->transformEditorRelease(changed, {0.9f, 0.1f});
    EXPECT_TRUE(changed);
    EXPECT_FALSE(late->transformEditor().draggingCorner);
    EXPECT_LT(late->transform().right.value(), 1920.0f / 1080.0f);

    changed = false;
    EXPECT_EQ(manager->transformEditorPress(1, changed, {0.5f, -0.5f}), 0) << "outside every selected strip";
}

}  // namespace
