// The workspace's drawing media holds the library's document once the library is registered, and
// the default that keeps the scene's JSON without it.

#include <gtest/gtest.h>

#include "drawing_test_support.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/objects/object.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_duplicate.h"
#include "workspace/media_resources.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

using ws_test::run;

class DrawingMedia : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        dd_test::registerOnce();
        ws = openWorkspace();
        video = std::make_shared<media::File>(*ws, MediaID{900}, true);
    }
    void TearDown() override { dynamic_drawing::registerLibrary(); }

    std::string roundTrip(const std::string& scene, bool& libraryDocument) {
        auto drawing = std::make_shared<media::DynamicDrawing>(*ws, MediaID{901}, video);
        ojson::ValuePtr in = ojson::parse(R"({"camera_pos":"0 0 0","camera_transform2":"0 0 0 1","scene":)" + scene +
                                          "}");
        EXPECT_TRUE(run(*ws, drawing->parseJSON(std::move(*in->asObject()))));
        libraryDocument = dynamic_drawing::documentOf(drawing->document()) != nullptr;
        ojson::Object out;
        EXPECT_TRUE(drawing->fillJSON(out, {}));
        return out.getObject("scene").write();
    }

    Shared<Workspace> ws;
    Shared<media::File> video;
};

TEST_F(DrawingMedia, TheRegisteredDocumentReadsTheScene) {
    bool libraryDocument = false;
    const std::string saved = roundTrip(R"({"objects":[{"type":"arrow","name":"QQ=="}],"single_frame_mode_index":4})",
                                        libraryDocument);
    EXPECT_TRUE(libraryDocument);
    EXPECT_NE(saved.find(R"("seek_forward_duration":0.333)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("name":"QQ==")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("single_frame_mode_index":4)"), std::string::npos) << saved;
}

TEST_F(DrawingMedia, WithoutTheFactoryTheSceneIsKeptAsRead) {
    media::setDrawingDocumentFactory({});
    bool libraryDocument = true;
    const std::string scene = R"({"objects":[{"type":"arrow"}],"single_frame_mode_index":4})";
    EXPECT_EQ(roundTrip(scene, libraryDocument), scene);
    EXPECT_FALSE(libraryDocument);
}

TEST_F(DrawingMedia, ADuplicateKeepsThePlayersPositionsInRowsOfItsOwn) {
    Shared<media::DynamicDrawing> drawing = workspace::createDynamicDrawingMedia(*ws, {}, video);
    dynamic_drawing::DrawingDocument* document = dynamic_drawing::documentOf(drawing->document());
    ASSERT_TRUE(document);
    document->addPlayer(true)->setPositionAt(7, dynamic_drawing::PlayerPosition{{1, 0, 2}, 1.8f, {}, {}});
    drawing->setName("Drawing");
    drawing->setDirectory(ws->rootDirectory());
    ojson::Object saved;
    ASSERT_TRUE(drawing->fillJSON(saved, {}));

    WatcherMaster scope;
    workspace::MediaDuplicateResult duplicated = run(
        *ws, workspace::mediaDuplicate(*ws, scope, SRef<media::Media>(drawing)));
    ASSERT_TRUE(duplicated) << duplicated.error().message;
    auto copy = std::dynamic_pointer_cast<media::DynamicDrawing>(*duplicated);
    ASSERT_TRUE(copy);
    dynamic_drawing::DrawingDocument* copied = dynamic_drawing::documentOf(copy->document());
    ASSERT_TRUE(copied && copied->playerCount() == 1);
    Shared<dynamic_drawing::Player> player = copied->playerAt(0);
    EXPECT_NE(player->positionsId(), document->playerAt(0)->positionsId());
    Workspace* w = ws.get();
    uniqdata<unsigned char> bytes;
    EXPECT_TRUE(
        workspace::mediaResourceLoadOwned(w, copy->id(), "player_positions", player->positionsId(), 1000, bytes));
    EXPECT_EQ(bytes.size(), 36u);
}

}  // namespace
