#include <gtest/gtest.h>

#include <fstream>

#include "clip/io/probe_streams.h"
#include "support/test_media.h"
#include "workspace/media/probe_file_type.h"
#include "workspace/workspace_test_support.h"

namespace {

using media::FileType;

class ProbeFileTypeTest : public ::testing::Test {
protected:
    void SetUp() override { host.streamProbe = [](std::string_view path) { return clip::io::probeStreams(path); }; }

    ws_test::FakeHost host;
    ws_test::TempDir dir;
};

TEST_F(ProbeFileTypeTest, DecidesByExtensionElseByTheStreams) {
    struct Case {
        std::string label;
        std::string path;
        FileType expected;
    };
    const std::vector<Case> cases = {
        {"listed image extension, capitals, no file opened", "/a/b/PHOTO.JPG", FileType::image},
        {"listed audio extension, no file opened", "/a/b.c/track.Mp3", FileType::audio},
        {"video by its stream", test_media::videoMp4(), FileType::video},
        {".m4a is not listed: audio by its stream", test_media::audioM4a(), FileType::audio},
        {"a PNG picture named .bin", test_media::pngNamedBin(), FileType::image},
        {"no extension in the last component, file missing", "/a/b.c/file", FileType::not_found},
        {"missing file", dir.file("nothing-here.mp4"), FileType::not_found},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.path.empty()) << c.label << ": ffmpeg could not generate the file";
        EXPECT_EQ(media::probeFileType(host, c.path), c.expected) << c.label;
    }
}

TEST_F(ProbeFileTypeTest, CoverArtBesideSoundIsAudio) {
    // Probed by its streams, not by its .mp3 extension: the JPEG cover is a video stream with an
    // attached picture, which must not make the file a video.
    const std::string mp3 = test_media::mp3WithCover();
    ASSERT_FALSE(mp3.empty());
    EXPECT_EQ(clip::io::probeStreams(mp3), FileType::audio);
    // A picture alone is not sound: the JPEG's stream is mjpeg, not one of the image codecs.
    EXPECT_EQ(clip::io::probeStreams(test_media::pictureJpg()), FileType::video);
}

TEST_F(ProbeFileTypeTest, UnreadableFilesAndPlaylistsReachingOutAreUntyped) {
    const std::string garbage = dir.file("noise.mp4");
    std::ofstream(garbage) << "not a video at all";
    EXPECT_EQ(media::probeFileType(host, garbage), FileType::none);

    // A playlist naming a network segment must not be followed: only local files are opened.
    const std::string playlist = dir.file("list.m3u8");
    std::ofstream(playlist) << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/segment.ts\n#EXT-X-ENDLIST\n";
    EXPECT_EQ(media::probeFileType(host, playlist), FileType::none);
}

}  // namespace
