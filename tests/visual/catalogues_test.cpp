// The skymap and model catalogues read from fixture archives, and the marker names.

#include <gtest/gtest.h>

#include <stdexcept>

#include "../util/programdata/test_archive.h"
#include "visual/catalogues.h"

namespace {

using test_archive::bytesOf;

class Catalogues : public ArchiveFixture {};

TEST_F(Catalogues, SkymapEntriesNeedTheirThreeNamesAndGetFullPaths) {
    add("models/skymaps/list.json", bytesOf(R"([
        {"name": "x", "filename": "a.webp", "filename_brief": "a_small.webp"},
        {"name": "no_brief", "filename": "b.webp"},
        {"name": "night", "filename": "n.webp", "filename_brief": "n_small.webp", "night_mode": true},
        {"name": 5, "filename": "c.webp", "filename_brief": "c_small.webp"},
        {"name": "odd_night", "filename": "d.webp", "filename_brief": "d_small.webp", "night_mode": "yes"},
        "not an object"
    ])"));
    open();
    const std::vector<visual::SkymapEntry> skymaps = visual::loadSkymapCatalogue();
    ASSERT_EQ(skymaps.size(), 3u);
    EXPECT_EQ(skymaps[0].name, "x");
    EXPECT_EQ(skymaps[0].filename, "models/skymaps/a.webp");
    EXPECT_EQ(skymaps[0].filenameBrief, "models/skymaps/a_small.webp");
    EXPECT_FALSE(skymaps[0].nightMode);
    EXPECT_EQ(skymaps[1].name, "night");
    EXPECT_TRUE(skymaps[1].nightMode);
    EXPECT_EQ(skymaps[2].name, "odd_night");
    EXPECT_FALSE(skymaps[2].nightMode);
}

TEST_F(Catalogues, MissingMalformedOrNonArrayFilesGiveEmptyLists) {
    for (const char* text : {"", "[{\"name\": ", "{\"name\": \"football\"}"}) {
        SCOPED_TRACE(text);
        writer = {};
        if (*text) add("models/various/list.json", bytesOf(text));
        add("placeholder", bytesOf("x"));
        open();
        EXPECT_TRUE(visual::loadVariousModelCatalogue().empty());
        EXPECT_TRUE(visual::loadSkymapCatalogue().empty());
        EXPECT_FALSE(visual::findVariousModel("football").found);
        EXPECT_THROW(visual::defaultVariousModel(), std::out_of_range);
    }
}

TEST_F(Catalogues, ModelFlagsAndTheDefaultModel) {
    add("models/various/list.json", bytesOf(R"([
        {"name": "cone"},
        {"name": "ball", "rolling": true, "centered": true},
        {"name": "football", "prefer_original_size": true, "rolling": true},
        {"rolling": true}
    ])"));
    open();
    const std::vector<visual::VariousModelEntry> models = visual::variousModels();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_FALSE(models[0].preferOriginalSize || models[0].rolling || models[0].centered);

    const visual::VariousModelFlags ball = visual::findVariousModel("ball");
    EXPECT_TRUE(ball.found);
    EXPECT_TRUE(ball.rolling);
    EXPECT_TRUE(ball.centered);
    EXPECT_FALSE(ball.preferOriginalSize);
    EXPECT_FALSE(visual::findVariousModel("Ball").found);
    EXPECT_FALSE(visual::findVariousModel("bal").found);

    const visual::VariousModelEntry fallback = visual::defaultVariousModel();
    EXPECT_EQ(fallback.name, "football");
    EXPECT_TRUE(fallback.preferOriginalSize);
    const visual::ResourceReference path = visual::variousModelPath("football");
    EXPECT_EQ(path.path, "models/various/football/model.glb");
    EXPECT_FALSE(path.external);
}

TEST(MarkerNames, TwelveNamesWithTheirKeysAndIcons) {
    ASSERT_EQ(visual::markerNames().size(), 12u);
    EXPECT_EQ(visual::markerNames().front(), "circle");
    EXPECT_EQ(visual::markerNames().back(), "warning");
    const std::vector<std::pair<const char*, const char*>> keys{
        {"circle", "CODING_BOARD.SHAPE.CIRCLE"},
        {"hockey_puck", "hockey_puck"},
        {"person", "MARKER_NAME.PERSON"},
        {"Person", "Person"},
        {"player", "PLAYER"},
        {"warning", "NOTIFICATION_TITLE.WARNING"},
        {"unknown", "unknown"},
    };
    for (auto [name, key] : keys) EXPECT_EQ(visual::markerDisplayKey(name), key) << name;
    EXPECT_EQ(visual::markerIconPath("star"), "icons/markers/star.webp");
}

}  // namespace
