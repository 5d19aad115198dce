// The burned-in text record's JSON form and its presets in the workspace.

#include <gtest/gtest.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/media/burnout_text_data.h"
#include "workspace/workspace.h"
#include "workspace_test_support.h"

namespace {

const ojson::Object& parseJson(std::string_view text, ojson::ValuePtr& holder) {
    holder = ojson::parse(text);
    return *holder->asObject();
}

TEST(BurnoutTextJson, ADefaultRecordWritesItsDefaultsAndNoFontOrIcon) {
    BurnoutTextData data;
    ojson::Object out;
    data.toJson(out, true);
    EXPECT_EQ(out.write(),
              R"({"align_horiz":"left","align_vert":"bottom","background_color":"0 0 0 0.5",)"
              R"("bottom_text_color":"1 1 1","text":"","text_color":"1 1 1","text_size":0.02250000089406967})")
        << "the float 0.0225 written as a double";
    ojson::Object withoutText;
    data.toJson(withoutText, false);
    EXPECT_EQ(withoutText.find("text"), nullptr);
}

TEST(BurnoutTextJson, TextWithALineBreakRoundTripsAsBase64) {
    BurnoutTextData data;
    data.text = "Goal \xc3\xa9\nsecond line";
    data.font_name = "serif";
    data.align_horiz = BurnoutTextData::AlignHoriz::right;
    data.align_vert = BurnoutTextData::AlignVert::top;
    data.text_color = {0.25f, 0.5f, 1.0f};
    data.icon.absolutePath = "/icons/a.png";
    ojson::Object out;
    data.toJson(out, true);
    std::string stored;
    ASSERT_TRUE(out.readString("text", stored));
    EXPECT_EQ(stored, base64::encodeString(data.text));
    EXPECT_EQ(out.getString("text_color").payload(), "0.25 0.5 1");

    BurnoutTextData back;
    EXPECT_TRUE(back.fromJson(out));
    EXPECT_TRUE(back.loaded);
    EXPECT_EQ(back.text, data.text);
    EXPECT_EQ(back.font_name, "serif");
    EXPECT_EQ(back.align_horiz, BurnoutTextData::AlignHoriz::right);
    EXPECT_EQ(back.align_vert, BurnoutTextData::AlignVert::top);
    EXPECT_EQ(back.text_color, data.text_color);
    EXPECT_EQ(back.icon.absolutePath, "/icons/a.png");
}

TEST(BurnoutTextJson, ReadingKeepsDefaultsForWhatIsMissingOrUnreadable) {
    struct Case {
        const char* json;
        std::array<float, 3> textColor;
        BurnoutTextData::AlignVert vert;
        float size;
    };
    using V = BurnoutTextData::AlignVert;
    for (const Case& c : {
             Case{R"({})", {1, 1, 1}, V::bottom, 0.0225f},
             Case{R"({"text_color":"0.5"})", {0.5f, 1, 1}, V::bottom, 0.0225f},
             Case{R"({"text_color":"0.5 x 0.2"})", {0.5f, 1, 1}, V::bottom, 0.0225f},
             Case{R"({"text_color":7,"align_vert":"middle"})", {1, 1, 1}, V::bottom, 0.0225f},
             Case{R"({"align_vert":"top","text_size":2})", {1, 1, 1}, V::top, 2.0f},
             Case{R"({"text_size":"0.5"})", {1, 1, 1}, V::bottom, 0.0225f},
         }) {
        SCOPED_TRACE(c.json);
        // A record with a font, an icon and edited values: reading resets all but font and icon.
        BurnoutTextData data;
        data.font_name = "serif";
        data.icon.absolutePath = "/icons/a.png";
        data.text = "old";
        data.text_size = 9;
        data.align_vert = V::center;
        data.background_color = {1, 1, 1, 1};
        ojson::ValuePtr holder;
        EXPECT_TRUE(data.fromJson(parseJson(c.json, holder)));
        EXPECT_TRUE(data.loaded);
        EXPECT_EQ(data.text, "");
        EXPECT_EQ(data.text_color, c.textColor);
        EXPECT_EQ(data.align_vert, c.vert);
        EXPECT_FLOAT_EQ(data.text_size, c.size);
        EXPECT_EQ(data.background_color, (std::array<float, 4>{0, 0, 0, 0.5f}));
        EXPECT_EQ(data.font_name, "serif");
        EXPECT_EQ(data.icon.absolutePath, "/icons/a.png");
    }
}

class BurnoutPresets : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }
    Shared<Workspace> ws;
};

TEST_F(BurnoutPresets, SavingUnderANameReplacesItAndTheDefaultGivesTextsTheirLook) {
    BurnoutTextData none;
    EXPECT_FALSE(none.loadState(*ws, "default"));
    EXPECT_FALSE(none.loaded);
    EXPECT_EQ(burnoutFromText(*ws, "Goal").text, "Goal");

    BurnoutTextData first;
    first.text = "first";
    first.saveState(*ws, "default", true);
    BurnoutTextData second;
    second.text = "second";
    second.align_vert = BurnoutTextData::AlignVert::top;
    second.saveState(*ws, "default", false);
    EXPECT_EQ(ws->objectStateNames(workspace::ObjectStateType::burnoutText, ""), std::vector<std::string>{"default"});

    BurnoutTextData loaded;
    EXPECT_TRUE(loaded.loadState(*ws, "default"));
    EXPECT_EQ(loaded.text, "") << "saved without its text";
    EXPECT_EQ(loaded.align_vert, BurnoutTextData::AlignVert::top);

    const BurnoutTextData made = burnoutFromText(*ws, "Goal");
    EXPECT_EQ(made.text, "Goal");
    EXPECT_EQ(made.align_vert, BurnoutTextData::AlignVert::top);
}

TEST_F(BurnoutPresets, ABrokenStoreGivesTextsTheDefaults) {
    // The store raises on a database error; a text made from a plain text still gets a band.
    SQLite::Database db = raw();
    db.exec("DROP TABLE object_states");
    const BurnoutTextData made = burnoutFromText(*ws, "Goal");
    EXPECT_EQ(made.text, "Goal");
    EXPECT_EQ(made.align_vert, BurnoutTextData::AlignVert::bottom);
    BurnoutTextData data;
    EXPECT_THROW(data.loadState(*ws, "default"), SQLite::Exception);
}

}  // namespace
