// WAV files of captured sound: header values for known lengths, the header's lag behind the
// data, the size limit and failed writes.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "util/audio/wav_writer.h"

namespace {

u32 le32(const std::string& bytes, std::size_t offset) {
    u32 v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | u8(bytes[offset + i]);
    return v;
}

u16 le16(const std::string& bytes, std::size_t offset) {
    return static_cast<u16>(u8(bytes[offset]) | u8(bytes[offset + 1]) << 8);
}

// The header fields as a reader of WAV files sees them, with the data size the file really has.
void expectValidWav(const std::string& file, u32 dataBytes) {
    ASSERT_EQ(file.size(), 44u + dataBytes);
    EXPECT_EQ(file.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(file, 4), dataBytes + 36);
    EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(file, 16), 16u);
    EXPECT_EQ(le16(file, 20), 1u);
    EXPECT_EQ(le16(file, 22), 2u);
    EXPECT_EQ(le32(file, 24), 48000u);
    EXPECT_EQ(le32(file, 28), 192000u);
    EXPECT_EQ(le16(file, 32), 4u);
    EXPECT_EQ(le16(file, 34), 16u);
    EXPECT_EQ(file.substr(36, 4), "data");
    EXPECT_EQ(le32(file, 40), dataBytes);
}

std::vector<i16> ramp(std::size_t count, int start = 0) {
    std::vector<i16> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<i16>(start + int(i % 20000) - 10000);
    return out;
}

class WavWriterTest : public ::testing::Test {
protected:
    std::string file(const char* name) const { return dir / name; }
    ScratchDir dir;
};

}  // namespace

// Known lengths give known sizes; the samples follow the header exactly as written.
TEST_F(WavWriterTest, HeaderValuesForKnownLengths) {
    struct Case {
        u32 blocks, blockSamples;
        float seconds;
    };
    const Case cases[] = {{0, 0, 0.0f}, {1, 2, 1.0f / 48000}, {1, 3, 1.0f / 48000}, {100, 9600, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocks << " x " << c.blockSamples);
        const std::string path = file("known.wav");
        WavWriter writer;
        writer.open(path);
        std::string expectedData;
        for (u32 b = 0; b < c.blocks; ++b) {
            const std::vector<i16> block = ramp(c.blockSamples, int(b));
            ASSERT_TRUE(writer.write(block.data(), c.blockSamples));
            expectedData.append(reinterpret_cast<const char*>(block.data()), block.size() * 2);
        }
        EXPECT_FLOAT_EQ(writer.durationSeconds(), c.seconds) << "before the close";
        ASSERT_TRUE(writer.close());
        const std::string written = audio_test::readText(path);
        expectValidWav(written, c.blocks * c.blockSamples * 2);
        EXPECT_TRUE(written.compare(44, std::string::npos, expectedData) == 0);
    }
    // 10 seconds: 44 + 10 x 192000 bytes.
    EXPECT_EQ(audio_test::readText(file("known.wav")).size(), 1920044u);
}

// The header on disk trails the data by at most 32768 bytes: 40000 bytes written in blocks of
// 4000 rewrite it once, at 36000, and the close brings it up to date.
TEST_F(WavWriterTest, HeaderOnDiskTrailsTheDataByAtMost32768Bytes) {
    const std::string path = file("lag.wav");
    WavWriter writer;
    writer.open(path);
    const std::vector<i16> block = ramp(2000);
    for (u32 n = 1; n <= 10; ++n) {
        ASSERT_TRUE(writer.write(block.data(), 2000));
        const std::string onDisk = audio_test::readText(path);
        ASSERT_EQ(onDisk.size(), 44u + n * 4000);
        EXPECT_EQ(le32(onDisk, 40), n < 9 ? 0u : 36000u) << "after " << n * 4000 << " bytes";
        EXPECT_EQ(le32(onDisk, 4), le32(onDisk, 40) + 36);
        EXPECT_EQ(wavDataSize(writer.header()), le32(onDisk, 40));
    }
    writer.close();
    expectValidWav(audio_test::readText(path), 40000);
}

// Close on a writer never opened only resets; a closed writer records a second file from zero.
TEST_F(WavWriterTest, CloseResetsAndTheWriterCanBeReopened) {
    WavWriter writer;
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(writer.header(), makeWavHeader(0));
    EXPECT_FALSE(writer.write(ramp(4).data(), 4)) << "nothing is open";

    writer.open(file("first.wav"));
    writer.write(ramp(4800).data(), 4800);
    writer.close();
    EXPECT_EQ(writer.totalSamples(), 0u);
    EXPECT_EQ(writer.header(), makeWavHeader(0));
    EXPECT_EQ(writer.path(), file("first.wav"));

    writer.open(file("second.wav"));
    writer.write(ramp(96).data(), 96);
    EXPECT_FLOAT_EQ(writer.durationSeconds(), 0.001f);
    writer.close();
    expectValidWav(audio_test::readText(file("first.wav")), 9600);
    expectValidWav(audio_test::readText(file("second.wav")), 192);
}

TEST_F(WavWriterTest, OpenFailureNamesTheSystemsReason) {
    WavWriter writer;
    try {
        writer.open(file("missing-directory/x.wav"));
        FAIL() << "opened a file in a missing directory";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to open WAV file for writing: No such file or directory");
    }
    EXPECT_FALSE(writer.isOpen());
}

// A file stops growing at its size limit, with whole samples up to the limit and a header
// that says so; later writes do nothing.
TEST_F(WavWriterTest, StopsCleanlyAtTheSizeLimit) {
    EXPECT_EQ(WavWriter::maxDataBytes + 36, 0xFFFFFFFFu - 3) << "the RIFF size stays a 32-bit value";
    const std::string path = file("limit.wav");
    WavWriter writer(10000);
    writer.open(path);
    const std::vector<i16> block = ramp(3000);
    EXPECT_TRUE(writer.write(block.data(), 3000));
    EXPECT_FALSE(writer.write(block.data(), 3000)) << "only 4000 of 6000 bytes fit";
    EXPECT_FALSE(writer.error().empty());
    EXPECT_EQ(writer.totalSamples(), 5000u);
    EXPECT_FALSE(writer.write(block.data(), 2));
    EXPECT_EQ(writer.totalSamples(), 5000u);
    expectValidWav(audio_test::readText(path), 10000);
    EXPECT_TRUE(writer.close());
    const std::string written = audio_test::readText(path);
    expectValidWav(written, 10000);
    EXPECT_EQ(std::memcmp(written.data() + 44 + 6000, block.data(), 4000), 0);
}

// A write the system refuses (here: the process's file size limit) ends the file at what reached
// the disk; the header agrees with the data, so the file still reads back.
TEST_F(WavWriterTest, FailedWriteLeavesAConsistentFile) {
    const std::string path = file("full.wav");
    WavWriter writer;
    writer.open(path);

    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 44 + 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const std::vector<i16> block = ramp(3000);
    const bool first = writer.write(block.data(), 3000);
    const bool second = writer.write(block.data(), 3000);
    const bool third = writer.write(block.data(), 3000);
    const std::string reason = writer.error();
    const bool closed = writer.close();

    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    EXPECT_EQ(reason, "File too large");
    EXPECT_TRUE(closed) << "the header lies within the limit";
    expectValidWav(audio_test::readText(path), 10000);
}
