// The montage document and the track registry: what a new manager writes, what the reader
// accepts, refuses and skips, and tracks bound to timeline rows.

#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "assembling_test_support.h"
#include "cards/timeline/timeline.h"

namespace {

using assembling::Track;
using assembling_test::MontageFixture;
using assembling_test::parseJson;

class MontageJson : public MontageFixture {};

TEST_F(MontageJson, ANewManagerWritesTheResolutionAndEmptyLists) {
    EXPECT_EQ(manager->framerate(), 30.0f);
    EXPECT_EQ(manager->resolution(), (std::pair<u32, u32>{1280, 720}));
    EXPECT_EQ(written(), R"({"resolution":"1280 720","strips":[],"tracks":[]})");
}

TEST_F(MontageJson, TheResolutionNeedsTwoNumbers) {
    struct Case {
        const char* text;
        bool accepted;
        u32 width;
        u32 height;
    };
    const Case cases[] = {
        {"1920x1080", false, 1280, 720},
        {"1920 1080 more words", true, 1920, 1080},
        {"640", false, 1280, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        manager->setResolution(1280, 720);
        EXPECT_EQ(read(std::string(R"({"framerate":25,"resolution":")") + c.text + R"(","strips":[]})"), c.accepted);
        EXPECT_EQ(manager->resolution(), (std::pair<u32, u32>{c.width, c.height}));
        EXPECT_EQ(manager->framerate(), 25.0f) << "the frame rate read before stays";
    }
    EXPECT_FALSE(read(R"({"resolution":"1280 720"})")) << "strips are required";
    ASSERT_TRUE(read(R"({"resolution":"1280 720","strips":[]})"));
    EXPECT_EQ(manager->framerate(), 25.0f) << "a document without a frame rate keeps the manager's";
}

TEST_F(MontageJson, TracksGrowRowsKeepTheLaterDuplicateAndSkipRowsOutOfRange) {
    const std::string a = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::string b = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    manager->timeline().ensureTrackCount(2);
    ASSERT_TRUE(read(R"({"resolution":"1280 720","strips":[],"tracks":[)"
                     R"({"index":5,"track":{"version":1,"uuid":")" +
                     a +
                     R"(","name":"first"}},)"
                     R"({"index":1,"track":{"version":1,"uuid":")" +
                     a +
                     R"(","name":"later"}},)"
                     R"({"index":-1,"track":{"version":1,"uuid":")" +
                     b +
                     R"("}},)"
                     R"({"index":4000000000,"track":{"version":1,"uuid":")" +
                     b +
                     R"("}},)"
                     R"({"index":"2","track":{}},7]})"));
    EXPECT_EQ(manager->timeline().trackCount(), 6u) << "index 5 grows two rows to six, nothing grows further";
    ASSERT_EQ(manager->tracks().size(), 1u);
    Shared<Track> track = manager->tracks().begin()->second;
    EXPECT_EQ(track->name, "later");
    EXPECT_EQ(manager->trackRowIndex(*track), 1);

    ASSERT_TRUE(read(R"({"resolution":"1280 720","strips":[]})"));
    EXPECT_EQ(manager->tracks().size(), 1u) << "a document without tracks keeps them";
    ASSERT_TRUE(read(R"({"resolution":"1280 720","strips":[],"tracks":[]})"));
    EXPECT_TRUE(manager->tracks().empty()) << "an empty list drops them";
    EXPECT_EQ(manager->timeline().trackCount(), 6u) << "the rows stay";
}

TEST_F(MontageJson, ATrackWhoseRowIsGoneIsNotWritten) {
    Shared<Track> kept = manager->getOrCreateTrack(0);
    Shared<Track> dropped = manager->getOrCreateTrack(1);
    ASSERT_TRUE(manager->timeline().removeTrackIfEmpty(dropped->timeline_track_id));
    ojson::Object out;
    manager->toJson(out);
    const ojson::Array& tracks = out.getArray("tracks");
    ASSERT_EQ(tracks.payload().size(), 1u);
    EXPECT_EQ(tracks.payload()[0]->asObject()->getObject("track").getString("uuid").payload(), kept->uuid.toString());
}

TEST_F(MontageJson, RemoveTrackRefusesATrackWithStripsAndMovesAnEmptyOneOutFirst) {
    Shared<Track> top = manager->getOrCreateTrack(0);
    Shared<Track> middle = manager->getOrCreateTrack(1);
    Shared<Track> bottom = manager->getOrCreateTrack(2);
    Shared<assembling::Strip> strip;
    manager->createColorStrip([&](Shared<assembling::Strip> made) { strip = std::move(made); });
    ASSERT_EQ(strip->track, top);

    EXPECT_FALSE(manager->removeTrack(top));
    EXPECT_EQ(manager->tracks().size(), 3u);
    EXPECT_EQ(manager->timeline().trackCount(), 3u);

    EXPECT_TRUE(manager->removeTrack(middle));
    EXPECT_EQ(manager->tracks().size(), 2u);
    EXPECT_EQ(manager->timeline().trackCount(), 2u);
    EXPECT_EQ(manager->trackRowIndex(*top), 0);
    EXPECT_EQ(manager->trackRowIndex(*bottom), 1) << "the track below moves up into the gap";

    manager->moveTrackDown(bottom);
    EXPECT_EQ(manager->timeline().trackCount(), 3u) << "below the last row a new row and track are made";
    EXPECT_EQ(manager->trackRowIndex(*bottom), 2);
    EXPECT_EQ(manager->tracks().size(), 3u);
}

TEST_F(MontageJson, WriteThenReadGivesTheSameModel) {
    manager->setFramerate(25.0f);
    manager->setResolution(1920, 1080);
    manager->getOrCreateTrack(2)->name = "third";
    for (int i = 0; i < 3; ++i) manager->createColorStrip([](Shared<assembling::Strip>) {});
    manager->stripAt(1)->setPosition(50);
    manager->stripAt(2)->setName("Fade \xc3\xa9");
    const std::string first = written();

    auto copy = std::make_shared<media::Assembling>(*ws, MediaID{8});
    assembling::Manager* second = assembling::managerOf(*copy);
    ojson::ValuePtr document = parseJson(first);
    ASSERT_TRUE(assembling_test::run(second->parseJSON(*document->asObject())));
    ojson::Object out;
    second->toJson(out);
    EXPECT_EQ(assembling_test::tracksInRowOrder(out.write()), assembling_test::tracksInRowOrder(first));
    EXPECT_EQ(second->framerate(), 25.0f);
    EXPECT_EQ(second->resolution(), (std::pair<u32, u32>{1920, 1080}));
    ASSERT_EQ(second->stripCount(), 3u);
    EXPECT_EQ(second->stripAt(2)->name(), "Fade \xc3\xa9");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(second->trackRowIndex(*second->stripAt(i)->track),
                  manager->trackRowIndex(*manager->stripAt(i)->track));
    }
    EXPECT_EQ(second->findTrackByName("third"), second->trackAtRow(2));
}

}  // namespace
