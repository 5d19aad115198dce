#include <gtest/gtest.h>

#include <thread>

#include <SQLiteCpp/Database.h>

#include "encoding/picture/media_thumbnail.h"
#include "encoding/picture/read_image.h"
#include "util/image/codec.h"
#include "workspace/media/player_layout.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

class MediaThumbnailTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
    WatcherMaster scope;
};

// A layout's stored preview is read on a worker thread through a connection of its own, even
// while the workspace's connection holds a write transaction open.
TEST_F(MediaThumbnailTest, StoredPreviewsAreReadOffTheWorkspaceThread) {
    Shared<media::PlayerLayout> layout = workspace::createPlayerLayoutMedia(*ws, {});
    layout->setDirectory(ws->rootDirectory());
    ASSERT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, layout, {})));
    std::vector<u8> rgb(320 * 180 * 3, 0);
    for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200;
    uniqdata<unsigned char> jpeg = image::encodeJpegRgb(rgb.data(), 320, 180, 320 * 3, image::ClipPreviewJpegQuality);
    layout->saveThumbnail(jpeg.data(), jpeg.size());

    struct Case {
        Optional<i32> width;
        i32 expectedWidth, expectedHeight;
    };
    ws->database().exec("BEGIN IMMEDIATE");
    for (const Case c : {Case{{}, 320, 180}, Case{180, 180, 101}}) {
        ThumbnailImage out;
        ReadImageSettings settings;
        settings.width = c.width;
        std::thread worker([&] { renderMediaThumbnail(layout, out, settings); });
        worker.join();
        ASSERT_FALSE(out.failed);
        EXPECT_EQ(out.width, c.expectedWidth);
        EXPECT_EQ(out.height, c.expectedHeight);
        EXPECT_NEAR(out.rgb[0], 200, 8);
    }
    ws->database().exec("ROLLBACK");

    // The picture readers hand out the same preview.
    ReadImageResult read;
    ASSERT_TRUE(readMediaImage(layout, read, {}));
    EXPECT_EQ(read.width, 320);
    EXPECT_NEAR(read.rgb[0], 200, 8);

    // A layout without a preview, and kinds without pictures, fail.
    Shared<media::PlayerLayout> empty = workspace::createPlayerLayoutMedia(*ws, {});
    ThumbnailImage none;
    renderMediaThumbnail(empty, none, {});
    EXPECT_TRUE(none.failed);
    ReadImageResult noPreview;
    EXPECT_FALSE(readMediaImage(empty, noPreview, {}));
    EXPECT_TRUE(noPreview.failed);
}

}  // namespace
