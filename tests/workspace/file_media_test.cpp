#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/worker_pool.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using media::FileType;
using ws_test::run;
using workspace::createFileMedia;

class FileMediaTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        host.streamProbe = [this](std::string_view) {
            ++probes;
            return FileType::video;
        };
        ws = openWorkspace();
    }

    // Lets the background probe finish and its completion run.
    void settle() {
        getGlobalWorker().waitIdle();
        ws->taskRunner()->poll();
    }

    Shared<media::File> parsed(const std::string& json, bool cloud = false) {
        auto file = std::make_shared<media::File>(*ws, MediaID{0}, false);
        file->setCloudConnected(cloud);
        ojson::ValuePtr doc = ojson::parse(json);
        Expected<EmptyType, ErrorData> r = run(*ws, file->parseJSON(std::move(*doc->asObject())));
        EXPECT_TRUE(r);
        return file;
    }

    std::atomic<int> probes{0};
    Shared<Workspace> ws;
};

TEST_F(FileMediaTest, TwoWaitersShareOneProbeAndTheLaterIsAnsweredFirst) {
    auto file = std::make_shared<media::File>(*ws, MediaID{0}, false);
    WatcherMaster scope;
    std::vector<std::string> calls;
    file->requestFileType(scope, [&](FileType t) { calls.push_back(fmt::format("first {}", int(t))); });
    file->requestFileType(scope, [&](FileType t) { calls.push_back(fmt::format("second {}", int(t))); });
    EXPECT_TRUE(calls.empty());
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"second 1", "first 1"}));
    EXPECT_EQ(probes.load(), 1);

    file->requestFileType(scope, [&](FileType t) { calls.push_back(fmt::format("later {}", int(t))); });
    EXPECT_EQ(calls.back(), "later 1") << "a known type is answered at once";
    EXPECT_EQ(probes.load(), 1);
}

TEST_F(FileMediaTest, AProbeOutlivingItsMediaOrItsWaitersCallsNobody) {
    WatcherMaster scope;
    int called = 0;
    {
        auto file = std::make_shared<media::File>(*ws, MediaID{0}, false);
        file->requestFileType(scope, [&](FileType) { ++called; });
    }
    settle();
    EXPECT_EQ(called, 0);

    auto file = std::make_shared<media::File>(*ws, MediaID{0}, false);
    {
        WatcherMaster gone;
        file->requestFileType(gone, [&](FileType) { ++called; });
        file->requestFileType(gone, [&](FileType) { ++called; });
    }
    settle();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(file->fileType(), FileType::video) << "the type is kept for later requests";
}

TEST_F(FileMediaTest, JsonRoundTripAndPathRelocation) {
    const std::string clip = dir.file("clip.mp4");
    std::ofstream(clip) << "frames";
    Shared<media::File> file = createFileMedia(*ws, {}, false);
    ASSERT_TRUE(file->setPath(clip));
    file->setBurnoutText("Match 1");
    ojson::Object json;
    ASSERT_TRUE(file->fillJSON(json, {}));
    EXPECT_EQ(json.getString("type").payload(), "file");
    EXPECT_EQ(base64::decodeView(json.getString("absolute_path").payload()), clip);
    EXPECT_EQ(base64::decodeView(json.getString("relative_path").payload()), "clip.mp4");

    Shared<media::File> back = parsed(json.write());
    EXPECT_EQ(back->path(), clip);
    EXPECT_EQ(back->name(), "clip");
    ASSERT_TRUE(back->burnout());
    EXPECT_EQ(back->burnout()->text, "Match 1");

    // The workspace moved: the stored absolute path is gone, the relative one still finds it.
    const std::string moved = R"({"absolute_path":")" + base64::encodeView("/old/place/clip.mp4") +
                              R"(","relative_path":")" + base64::encodeView("clip.mp4") + R"("})";
    EXPECT_EQ(parsed(moved)->path(), clip);
    EXPECT_TRUE(parsed(moved)->isAvailable());

    // Neither path exists: the paths load as read and the media reports itself unavailable.
    const std::string lost = R"({"absolute_path":")" + base64::encodeView("/old/place/x.mp4") +
                             R"(","relative_path":")" + base64::encodeView("x.mp4") + R"("})";
    EXPECT_EQ(parsed(lost)->path(), "/old/place/x.mp4");
    EXPECT_FALSE(parsed(lost)->isAvailable());

    // A media of the cloud service has no local file: no path is read, and it is available.
    Shared<media::File> cloud = parsed(moved, true);
    EXPECT_EQ(cloud->path(), "");
    EXPECT_TRUE(cloud->isAvailable());

    EXPECT_EQ(parsed(R"({"absolute_path":"%%%"})")->path(), "") << "invalid Base64 reads as empty";
}

TEST_F(FileMediaTest, NamesAndPathsOfFilesBeingWritten) {
    Shared<media::File> recording = createFileMedia(*ws, {}, true);
    ASSERT_TRUE(recording->setPath(dir.file("live/stream.ts")));
    EXPECT_EQ(recording->fileType(), FileType::video) << "a recording is a video at once";
    EXPECT_EQ(recording->fileName(true), "stream.ts");
    EXPECT_EQ(recording->name(), "stream");
    ASSERT_TRUE(recording->setPath("/a/.mp4"));
    EXPECT_EQ(recording->name(), "") << "the only dot starts the name";
    ASSERT_TRUE(recording->setPath("no-slash.mp4"));
    EXPECT_EQ(recording->fileName(true), "");
    recording->setName("Live");
    EXPECT_EQ(recording->name(), "Live");

    Shared<media::File> file = createFileMedia(*ws, {}, false);
    EXPECT_FALSE(file->setPath(dir.file("missing.mp4")));
    EXPECT_EQ(file->path(), "");
    EXPECT_EQ(probes.load(), 0);
}

}  // namespace
