// The interface sounds: their archive names, the sounds the build packs, and decoding through
// FFmpeg from archive entries, damaged ones included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/audio/sound_decoder.h"
#include "util/audio/sound_kind.h"
#include "util/programdata/program_data.h"
#include "util/programdata/test_archive.h"
#include "support/test_paths.h"

namespace {

std::vector<std::uint8_t> shippedEntry(std::string_view name) {
    std::vector<std::uint8_t> bytes;
    if (!ProgramData::initFromFile(test_paths::builtProgramdata())) return bytes;
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, name);
    bytes.assign(content.begin(), content.end());
    ProgramData::shutdown();
    return bytes;
}

i16 peak(const std::vector<i16>& samples) {
    int peak = 0;
    for (i16 s : samples) peak = std::max(peak, std::abs(int(s)));
    return static_cast<i16>(std::min(peak, 32767));
}

}  // namespace

TEST(SoundKindPaths, EveryKindNamesItsArchiveFile) {
    struct Case {
        SoundKind kind;
        u32 variant;
        const char* path;
    };
    const Case cases[] = {
        {SoundKind::startup, 0, "sounds/startup0.opus"},       {SoundKind::startup, 3, "sounds/startup3.opus"},
        {SoundKind::startup, 6, "sounds/startup2.opus"},       {SoundKind::error, 1, "sounds/error.opus"},
        {SoundKind::warning, 0, "sounds/warning.opus"},        {SoundKind::notification, 0, "sounds/notification.opus"},
        {SoundKind::success, 0, "sounds/success.opus"},        {SoundKind::renderFinished, 0, "sounds/render_finished.opus"},
        {static_cast<SoundKind>(6), 0, ""},                    {static_cast<SoundKind>(0xFFFFFFFF), 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(soundArchivePath(c.kind, c.variant), c.path) << static_cast<u32>(c.kind);
}

// Every file a kind can name is in the archive the build packs, and decodes to stereo 48 kHz
// sound of the generated length (decoder delay and tail included, nothing cut off).
TEST(SoundShipped, EveryKindDecodesToItsGeneratedLength) {
    struct Case {
        const char* path;
        double seconds;
    };
    const Case cases[] = {
        {"sounds/startup0.opus", 1.4}, {"sounds/startup1.opus", 1.4}, {"sounds/startup2.opus", 1.4},
        {"sounds/startup3.opus", 1.4}, {"sounds/error.opus", 0.6},    {"sounds/warning.opus", 0.5},
        {"sounds/notification.opus", 0.6}, {"sounds/success.opus", 0.6}, {"sounds/render_finished.opus", 0.8},
    };
    ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Optional<std::vector<i16>> samples = decodeArchiveSound(c.path);
        ASSERT_TRUE(samples);
        EXPECT_FALSE(ProgramData::lookup(c.path)->compressed) << "Opus is stored as it is";
        const double expected = c.seconds * 48000 * 2;
        EXPECT_NEAR(double(samples->size()), expected, 2 * 960.0) << "within one Opus frame";
        EXPECT_EQ(samples->size() % 2, 0u) << "whole stereo frames";
        EXPECT_GT(peak(*samples), 3000) << "audible";
        EXPECT_LT(peak(*samples), 32000) << "not clipped";
    }
    ProgramData::shutdown();
}

class SoundDecoding : public ArchiveFixture {};

// Missing, damaged and cut-off entries give no sound or a shorter one; nothing crashes and
// nothing leaks (the sanitizer build checks the freeing on every path).
TEST_F(SoundDecoding, DamagedEntriesFailCleanly) {
    const std::vector<std::uint8_t> real = shippedEntry("sounds/error.opus");
    ASSERT_GT(real.size(), 4000u);
    add("sounds/intact.opus", real);
    add("sounds/noise.opus", test_archive::noise(5000));
    add("sounds/empty.opus", {});
    add("sounds/cut.opus", std::vector<std::uint8_t>(real.begin(), real.begin() + real.size() / 2));
    add("sounds/header_only.opus", std::vector<std::uint8_t>(real.begin(), real.begin() + 200));
    // A text entry is stored compressed: the decoder reads it through the expanded content.
    add("sounds/compressed.opus", real, programdata_pack::Storage::Compressed);
    open();

    Optional<std::vector<i16>> intact = decodeArchiveSound("sounds/intact.opus");
    ASSERT_TRUE(intact);
    EXPECT_FALSE(decodeArchiveSound("sounds/missing.opus"));
    EXPECT_FALSE(decodeArchiveSound("sounds/noise.opus"));
    EXPECT_FALSE(decodeArchiveSound("sounds/empty.opus"));
    EXPECT_FALSE(decodeArchiveSound("sounds/header_only.opus"));

    Optional<std::vector<i16>> cut = decodeArchiveSound("sounds/cut.opus");
    if (cut) {
        EXPECT_LT(cut->size(), intact->size());
        EXPECT_TRUE(std::equal(cut->begin(), cut->begin() + cut->size() / 2, intact->begin()))
            << "the part that is there decodes as in the whole file";
    }
    Optional<std::vector<i16>> compressed = decodeArchiveSound("sounds/compressed.opus");
    ASSERT_TRUE(compressed);
    EXPECT_EQ(*compressed, *intact);
}
