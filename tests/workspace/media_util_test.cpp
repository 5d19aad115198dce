#include <gtest/gtest.h>

#include <fstream>

#include "util/image/codec.h"
#include "util/worker_pool.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/media_util.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

class MediaUtilTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        host.streamProbe = [](std::string_view path) {
            return path.ends_with(".png") ? media::FileType::image : media::FileType::video;
        };
        ws = openWorkspace();
    }

    std::string file(const std::string& name) {
        const std::string path = dir.file(name);
        std::ofstream(path) << "bytes of " << name;
        return path;
    }
    Shared<media::Directory> subdirectory(const std::string& name) {
        Shared<media::Directory> directory = ws->rootDirectory()->addChild();
        directory->setName(name);
        return directory;
    }
    AsyncResult<Shared<media::File>> import(const std::string& path, const Shared<media::Directory>& directory,
                                            int* duplicateCalls = nullptr, std::string name = {}) {
        CreateNewMediaFileFromPathParams params{*ws, scope, path, directory, std::move(name), nullptr};
        if (duplicateCalls) params.onAlreadyExists = [duplicateCalls](Shared<media::File>) { ++*duplicateCalls; };
        return run(*ws, media_util::createNewMediaFileFromPath2(std::move(params)));
    }
    std::string mediaRows() { return query("SELECT count(*) FROM media"); }

    WatcherMaster scope;
    Shared<Workspace> ws;
};

TEST_F(MediaUtilTest, LoadMediasKeepsTheOnesThatLoadInIdOrder) {
    EXPECT_TRUE(run(*ws, media_util::loadMedias(*ws, {})).get().empty());

    Shared<media::File> first = import(file("a.mp4"), ws->rootDirectory()).get();
    Shared<media::File> third = import(file("c.mp4"), ws->rootDirectory()).get();
    std::vector<Shared<media::Media>> loaded =
        run(*ws, media_util::loadMedias(*ws, {first->id(), MediaID{999}, third->id(), first->id()})).get();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0], first);
    EXPECT_EQ(loaded[1], third);
    EXPECT_EQ(loaded[2], first) << "a repeated id gives a repeated entry";
}

TEST_F(MediaUtilTest, ASecondImportOfAVideoIntoOneDirectoryIsRefused) {
    const std::string video = file("match.mp4");
    AsyncResult<Shared<media::File>> created = import(video, ws->rootDirectory(), nullptr, "Final");
    ASSERT_TRUE(created.ok()) << created.errorText();
    EXPECT_EQ(created.get()->name(), "Final");
    EXPECT_EQ(created.get()->fileType(), media::FileType::video);
    const std::string rows = mediaRows();

    int duplicates = 0;
    AsyncResult<Shared<media::File>> again = import(video, ws->rootDirectory(), &duplicates);
    EXPECT_EQ(again.errorText(), "File already exists in this project");
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(mediaRows(), rows) << "nothing is created";
    EXPECT_FALSE(import(video, ws->rootDirectory()).ok()) << "without a callback the refusal is the same";

    // Not duplicates: another directory, another spelling of the path, and pictures.
    struct Case {
        const char* what;
        std::string path;
        bool toSubdirectory;
    };
    const std::string picture = file("still.png");
    ASSERT_TRUE(import(picture, ws->rootDirectory()).ok());
    const Shared<media::Directory> other = subdirectory("Other");
    const Case cases[] = {
        {"the same path in another directory", video, true},
        {"a doubled slash", dir.str() + "//match.mp4", false},
        {"the same picture twice", picture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AsyncResult<Shared<media::File>> r = import(c.path, c.toSubdirectory ? other : ws->rootDirectory());
        EXPECT_TRUE(r.ok()) << r.errorText();
    }
    EXPECT_EQ(created.get()->name(), "Final");
    EXPECT_EQ(import(file("match2.mp4"), ws->rootDirectory()).get()->name(), "match2")
        << "an empty name keeps the default";
}

TEST(DecodeWebpImage, WebpOnly) {
    Image picture = image::allocate(3, 2, Pixel::RGBA32);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<u8>(i * 9);
    uniqdata<unsigned char> webp = image::encode(picture, ImageFileType::WebP);
    uniqdata<unsigned char> png = image::encode(picture, ImageFileType::PNG);
    ASSERT_FALSE(webp.empty());

    Optional<Image> decoded = media_util::decodeWebpImage(webp.data(), webp.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format, Pixel::RGBA32);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->stride, 12);
    EXPECT_EQ(decoded->pixels.size(), 24u);

    EXPECT_FALSE(media_util::decodeWebpImage(png.data(), png.size())) << "PNG bytes";
    EXPECT_FALSE(media_util::decodeWebpImage(webp.data(), webp.size() / 2)) << "truncated WebP";
    EXPECT_FALSE(media_util::decodeWebpImage(nullptr, 0));
}

}  // namespace
