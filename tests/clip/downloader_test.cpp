#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "clip/io/downloader.h"
#include "support/log_capture.h"
#include "video_test_support.h"

namespace {

class DownloaderTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void TearDown() override { ws.reset(); }

    clip::io::DownloaderStatus start(clip::io::Downloader& downloader, const std::string& path) {
        return ws_test::run(*ws, downloader.startDownloadingFromPath(path));
    }

    std::string fileOf(std::size_t bytes) {
        const std::string path = dir.file("bytes.bin");
        std::string data(bytes, '\0');
        for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(i * 7);
        std::ofstream(path, std::ios::binary) << data;
        return path;
    }

    Shared<Workspace> ws;
};

TEST_F(DownloaderTest, ALocalFileIsReadWholeThenEndsAndSeeksPastItsEnd) {
    const std::size_t size = 200'000;
    clip::io::Downloader downloader(*ws);
    EXPECT_EQ(downloader.position(), std::numeric_limits<u64>::max()) << "no mode yet";
    ASSERT_EQ(start(downloader, fileOf(size)).error, "");
    EXPECT_EQ(downloader.getSizeBlocking(), size);

    std::vector<u8> buffer(65'536);
    std::size_t total = 0;
    bool end = false;
    int read = 0;
    while ((read = downloader.readBlocking(buffer.data(), static_cast<int>(buffer.size()), end)) > 0) {
        EXPECT_EQ(buffer[0], static_cast<u8>(total * 7));
        total += static_cast<std::size_t>(read);
    }
    EXPECT_EQ(total, size);
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(end);
    EXPECT_EQ(downloader.getSizeBlocking(), size) << "asking the size does not move the position";

    EXPECT_EQ(downloader.seekBlocking(size + 1000, SEEK_SET), 0);
    EXPECT_EQ(downloader.position(), size + 1000);
    EXPECT_EQ(downloader.readBlocking(buffer.data(), 16, end), 0);
    EXPECT_TRUE(end);
}

TEST_F(DownloaderTest, FailuresAreErrorsNotTheEndOfTheData) {
    LogCapture log;
    clip::io::Downloader downloader(*ws);
    const std::string missing = dir.file("missing.mp4");
    EXPECT_EQ(start(downloader, missing).error,
              fmt::format("Failed to open file \"{}\": No such file or directory", missing));
    u8 buffer[16];
    bool end = true;
    // A read that fails must not look like the end, or the demuxer would cut the clip short.
    EXPECT_LT(downloader.readBlocking(buffer, 16, end), 0);
    EXPECT_FALSE(end);
    EXPECT_EQ(downloader.seekBlocking(0, SEEK_SET), -1);
    EXPECT_EQ(downloader.getSizeBlocking(), 0u);
    const std::string text = log.take();
    EXPECT_NE(text.find("readBlocking: File is not open"), std::string::npos) << text;
    EXPECT_NE(text.find("seekBlocking: File is not open"), std::string::npos) << text;
    EXPECT_NE(text.find("get_size failed: File is not open"), std::string::npos) << text;
}

TEST_F(DownloaderTest, AfterStopEveryReadEndsAtOnce) {
    clip::io::Downloader downloader(*ws);
    ASSERT_EQ(start(downloader, fileOf(1000)).error, "");
    downloader.stop();
    downloader.stop();
    u8 buffer[16];
    bool end = true;
    EXPECT_EQ(downloader.readBlocking(buffer, 16, end), -1);
    EXPECT_FALSE(end);
    EXPECT_TRUE(downloader.isStopped());

    // Marking it stopped alone (the clip's own stop) also ends reads, the mode staying.
    clip::io::Downloader marked(*ws);
    ASSERT_EQ(start(marked, fileOf(1000)).error, "");
    marked.markStopped();
    EXPECT_EQ(marked.readBlocking(buffer, 16, end), -1);
    EXPECT_EQ(marked.getSizeBlocking(), 1000u);
}

TEST_F(DownloaderTest, CloudMediaAreNotAvailableYet) {
    clip::io::Downloader downloader(*ws);
    EXPECT_EQ(ws_test::run(*ws, downloader.startDownloadingFromCloud(MediaUuid(Uuid::random()), false)).error,
              "Cloud media is not available");
    u8 buffer[16];
    bool end = false;
    EXPECT_EQ(downloader.readBlocking(buffer, 16, end), -1);
    EXPECT_EQ(downloader.getSizeBlocking(), 0u);
}

}  // namespace
