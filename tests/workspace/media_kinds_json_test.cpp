// Each media kind reads and writes its JSON: round trips with burn-out settings, the older keys a
// kind still reads, the keys it requires, and what a fresh drawing writes.

#include <gtest/gtest.h>

#include <functional>

#include "util/json/json.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

class MediaKindJsonTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        // Not registered with the workspace: these tests are about the kinds drawn on it, not its probe.
        video = std::make_shared<media::File>(*ws, MediaID{900}, true);
    }

    static ojson::ValuePtr parseObject(const std::string& text) {
        ojson::ValuePtr value = ojson::parse(text);
        if (!value || !value->asObject()) throw std::runtime_error("not an object: " + text);
        return value;
    }
    Expected<EmptyType, ErrorData> parse(media::Media& media, const std::string& text) {
        ojson::ValuePtr in = parseObject(text);
        return run(*ws, media.parseJSON(std::move(*in->asObject())));
    }
    // The keys of the file media inside a cut belong to the file media's own tests.
    static std::string withoutFileKeys(const std::string& json) {
        ojson::ValuePtr value = parseObject(json);
        if (value->asObject()->tryGetObject("submedia")) value->asObject()->set("submedia", ojson::ValuePtr(new ojson::Object));
        return value->write();
    }
    static std::string written(const media::Media& media, media::FillJSONParams params = {}) {
        ojson::Object out;
        EXPECT_TRUE(media.fillJSON(out, params));
        return out.write();
    }

    Shared<Workspace> ws;
    Shared<media::File> video;
};

using MakeKind = std::function<Shared<media::Media>(Workspace&, const Shared<media::Media>& source)>;

TEST_F(MediaKindJsonTest, EveryKindWritesBackWhatItRead) {
    // The burned-in text as its record writes it: every key but the font and the icon.
    const std::string burnout =
        R"("burnout":{"align_horiz":"left","align_vert":"bottom","background_color":"0 0 0 0.5",)"
        R"("bottom_text_color":"1 1 1","text":"Goal","text_color":"1 1 1","text_size":3})";
    struct Case {
        std::string kind;
        MakeKind make;
        std::string in;
        std::string out;  // the same object where empty
    };
    const std::vector<Case> cases = {
        {"assembling", [](Workspace& w, auto&) { return std::make_shared<media::Assembling>(w, MediaID{40}); },
         "{" + burnout + R"(,"type":"assembling","assembling_manager":{"fps":25,"strips":[{"media_id":4}]},)"
                         R"("timeline_layout":{"version":1,"pixels_per_frame":0.5},"card_container_layout":{"split":[0.25]}})",
         ""},
        {"player layout", [](Workspace& w, auto&) { return std::make_shared<media::PlayerLayout>(w, MediaID{41}, false); },
         "{" + burnout + R"(,"type":"player_layout","thumbnail_id":7,"player_layout_manager":{"pitch":"hockey"}})", ""},
        {"tactical board", [](Workspace& w, auto&) { return std::make_shared<media::PlayerLayout>(w, MediaID{42}, true); },
         "{" + burnout + R"(,"type":"tactical_board","player_layout_manager":{"objects":[]}})", ""},
        {"static drawing", [](Workspace& w, auto&) { return std::make_shared<media::StaticDrawing>(w, MediaID{43}); },
         "{" + burnout + R"(,"type":"object_editor","version":1,"perspective_skew":0.5,"objects":[{"arrow":[1,2]}],)"
                         R"("image_id":3,"name":"Board"})",
         ""},
        {"drawing, static camera",
         [](Workspace& w, auto& s) { return std::make_shared<media::DynamicDrawing>(w, MediaID{44}, s); },
         "{" + burnout + R"(,"type":"dynamic_drawing","dependency_media_id":)" + std::to_string(video->id().value) +
             R"(,"thumbnail_id":9,"camera_pos":"1 2.5 -3","camera_transform2":"0.5 -0.2 0.1 0.9",)"
             R"("scene":{"single_frame_mode_index":4,"objects":[{"k":"v"}]}})",
         ""},
        {"drawing, legacy camera keys",
         [](Workspace& w, auto& s) { return std::make_shared<media::DynamicDrawing>(w, MediaID{45}, s); },
         "{" + burnout + R"(,"camera_pos":"1 2 3","camera_transform":"0.5 -0.2 0.9","scene":{}})",
         "{" + burnout + R"(,"type":"dynamic_drawing","dependency_media_id":)" + std::to_string(video->id().value) +
             R"(,"camera_pos":"1 2 3","camera_transform2":"0.5 -0.2 0 0.9","scene":{}})"},
        {"cut", [](Workspace& w, auto&) { return std::make_shared<media::Cut>(w, MediaID{46}); },
         "{" + burnout + R"(,"type":"cut","submedia":{"type":"file"},"cut_begin":-2.5,"cut_end":7.5,"file_size":1234.9,)"
                         R"("file_type":"audio","cloud_uuid":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                         R"("frame_start":3,"frame_end":9})",
         "{" + burnout + R"(,"type":"cut","submedia":{"type":"file"},"cut_begin":0,"cut_end":7.5,"file_size":1234,)"
                         R"("file_type":"audio","cloud_uuid":"0f8fad5b-d9cb-469f-a165-70867728950e"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Shared<media::Media> first = c.make(*ws, video);
        Expected<EmptyType, ErrorData> parsed = parse(*first, c.in);
        ASSERT_TRUE(parsed) << parsed.error().message;
        ASSERT_TRUE(first->burnout());
        const std::string out = written(*first);
        EXPECT_EQ(withoutFileKeys(out), withoutFileKeys(parseObject(c.out.empty() ? c.in : c.out)->write()));

        Shared<media::Media> second = c.make(*ws, video);
        ASSERT_TRUE(parse(*second, out));
        EXPECT_EQ(written(*second), out) << "a second round changes nothing";
    }
}

TEST_F(MediaKindJsonTest, WhatTheKindsReadBesideTheirJson) {
    auto cut = std::make_shared<media::Cut>(*ws, MediaID{50});
    ASSERT_TRUE(parse(*cut, R"({"submedia":{},"frame_start":3,"frame_end":9,"file_type":"movie"})"));
    EXPECT_EQ(cut->frameStart(), 3);
    EXPECT_EQ(cut->frameEnd(), 9);
    EXPECT_FALSE(cut->fileType()) << "an unknown file type name is ignored";
    EXPECT_EQ(cut->cutBegin(), 0.0f);
    EXPECT_EQ(cut->cutEnd(), 0.0f);

    auto montage = std::make_shared<media::Assembling>(*ws, MediaID{51});
    ASSERT_TRUE(parse(*montage, R"({"assembling_manager":{"strips":[{"media_id":4},{"media_id":8}]}})"));
    EXPECT_EQ(montage->depends(), (std::vector<MediaID>{MediaID{4}, MediaID{8}})) << "a montage depends on its strips";
    EXPECT_EQ(written(*montage).find("timeline_layout"), std::string::npos);

    auto board = std::make_shared<media::PlayerLayout>(*ws, MediaID{52}, true);
    ASSERT_TRUE(parse(*board, R"({"type":"player_layout","thumbnail_id":5,"player_layout_manager":{}})"));
    EXPECT_EQ(board->type(), media::Type::tactical_board) << "the flag, not the stored type, decides";
    ASSERT_TRUE(parse(*board, written(*board, {.asCopy = true})));
    EXPECT_EQ(board->thumbnailId(), Optional<i64>(5)) << "a copy writes the old id...";
    auto layout = std::make_shared<media::PlayerLayout>(*ws, MediaID{53}, false);
    ASSERT_TRUE(parse(*layout, R"({"thumbnail_id":5,"player_layout_manager":{}})"));
    written(*layout, {.asCopy = true});
    EXPECT_FALSE(layout->thumbnailId()) << "...and keeps none itself";

    auto sheet = std::make_shared<media::StaticDrawing>(*ws, MediaID{54});
    ASSERT_TRUE(parse(*sheet, R"({"type":"object_editor","version":1,"perspective_skew":0.7,"image_id":1,"name":"n"})"));
    EXPECT_FLOAT_EQ(sheet->document().perspectiveSkew, 0.7f);
    EXPECT_FALSE(sheet->document().hasObjects());
}

TEST_F(MediaKindJsonTest, AMissingRequiredKeyIsAnErrorWithAnEmptyText) {
    const std::string source = std::to_string(video->id().value);
    struct Case {
        std::string what;
        MakeKind make;
        std::string in;
    };
    auto cut = [](Workspace& w, auto&) -> Shared<media::Media> { return std::make_shared<media::Cut>(w, MediaID{60}); };
    auto drawing = [](Workspace& w, auto& s) -> Shared<media::Media> {
        return std::make_shared<media::DynamicDrawing>(w, MediaID{61}, s);
    };
    const std::vector<Case> cases = {
        {"cut without submedia", cut, R"({"type":"cut"})"},
        {"cut with a submedia text", cut, R"({"type":"cut","submedia":"file"})"},
        {"montage without model", [](Workspace& w, auto&) -> Shared<media::Media> { return std::make_shared<media::Assembling>(w, MediaID{62}); },
         R"({"type":"assembling"})"},
        {"layout with an array", [](Workspace& w, auto&) -> Shared<media::Media> { return std::make_shared<media::PlayerLayout>(w, MediaID{63}, false); },
         R"({"player_layout_manager":[]})"},
        {"drawing without scene", drawing, R"({"camera_pos":"0 0 0","camera_transform2":"0 0 0 1"})"},
        {"drawing without camera", drawing, R"({"scene":{}})"},
        {"format 1 without position", drawing, R"({"scene":{},"tracking_data_id":4,"camera_pos":"1 2"})"},
        {"short legacy transform", drawing, R"({"scene":{},"camera_pos":"0 0 0","camera_transform":"1 2","camera_transform2":"0 0 0 1"})"},
        {"static camera without position", drawing, R"({"scene":{},"camera_transform2":"0 0 0 1"})"},
        {"scene the document refuses", drawing, R"({"scene":{"single_frame_mode_index":"x"},"tracking_data3_id":1})"},
    };
    for (const Case& c : cases) {
        Expected<EmptyType, ErrorData> parsed = parse(*c.make(*ws, video), c.in);
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_EQ(parsed.error().message, "") << c.what;
    }
    auto tracked = std::make_shared<media::DynamicDrawing>(*ws, MediaID{64}, video);
    EXPECT_TRUE(parse(*tracked, R"({"scene":{},"tracking_data3_id":2})")) << "tracked drawings need no static camera";
    EXPECT_TRUE(tracked->isMappingFinished());
}

TEST_F(MediaKindJsonTest, StaticDrawingErrorsRaise) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"type":"svg","version":1})", "Invalid file type svg . This importer expect object_editor file type."},
        {R"({"type":"object_editor","version":2})", "Version 2 not supported, max supported version 1"},
        {R"({"type":"object_editor","version":1,"perspective_skew":1,"objects":[],"name":"n"})", "No such JSON element"},
    };
    for (const auto& [in, error] : cases) {
        auto sheet = std::make_shared<media::StaticDrawing>(*ws, MediaID{70});
        try {
            parse(*sheet, in);
            ADD_FAILURE() << in;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

TEST_F(MediaKindJsonTest, AFreshDrawingSavedAtOnceWritesTheDefaultStaticCamera) {
    Shared<media::DynamicDrawing> drawing = workspace::createDynamicDrawingMedia(*ws, {}, video);
    EXPECT_FALSE(drawing->isMappingFinished());
    ojson::ValuePtr json = parseObject(written(*drawing));
    const ojson::Object& out = *json->asObject();
    EXPECT_EQ(out.getString("camera_pos").payload(), "0 0 0");
    EXPECT_EQ(out.getString("camera_transform2").payload(), "0 0 0 0.628");
    EXPECT_FALSE(out.find("tracking_data3_id"));
    EXPECT_FALSE(out.find("mapping_data_id")) << "a drawing without mapping data of its own stores none";
    EXPECT_TRUE(drawing->isMappingFinished());
}

}  // namespace

namespace {

class MediaKindResourceTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
};

TEST_F(MediaKindResourceTest, StaticDrawingPictureMissingThenDamaged) {
    auto sheet = std::make_shared<media::StaticDrawing>(*ws, MediaID{80});
    sheet->setImageId(12345);
    EXPECT_FALSE(sheet->isAvailable());
    Expected<const RgbaPicture*, ErrorData> none = sheet->image();
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, nullptr) << "no row, no picture";

    db::StaticDrawingImageData damaged;
    const char bytes[] = "\xff\xd8 not a picture";
    damaged.jpeg = uniqdata<unsigned char>::copyOf(reinterpret_cast<const unsigned char*>(bytes), sizeof bytes);
    workspace::staticDrawingImageSave(*ws, damaged);
    sheet->setImageId(*damaged.id);
    EXPECT_TRUE(sheet->isAvailable());
    Expected<const RgbaPicture*, ErrorData> result;
    EXPECT_NO_THROW(result = sheet->image());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "Cannot decode jpg data");
}

TEST_F(MediaKindResourceTest, ThumbnailsAreResourcesOfTheirMedia) {
    Shared<media::PlayerLayout> layout = workspace::createPlayerLayoutMedia(*ws, {});
    uniqdata<unsigned char> out;
    EXPECT_FALSE(layout->loadThumbnail(out));
    const std::vector<unsigned char> jpeg = {1, 2, 3, 4};
    layout->saveThumbnail(jpeg.data(), jpeg.size());
    const Optional<i64> first = layout->thumbnailId();
    layout->saveThumbnail(jpeg.data(), 2);
    EXPECT_EQ(layout->thumbnailId(), first) << "the preview's row is replaced";
    ASSERT_TRUE(layout->loadThumbnail(out));
    EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.end()), (std::vector<unsigned char>{1, 2}));
}

}  // namespace
