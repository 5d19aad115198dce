#pragma once
// Builds a "programdata" archive in a scratch directory and opens it as the process's archive
// for the duration of a test.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "archive_writer.h"
#include "util/fs/scratch_dir.h"
#include "util/programdata/program_data.h"
#include "util/programdata/scramble.h"

namespace test_archive {

inline std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Deterministic bytes that do not compress.
inline std::vector<std::uint8_t> noise(std::size_t count, std::uint32_t seed = 1) {
    std::vector<std::uint8_t> out(count);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// Text that compresses well.
inline std::vector<std::uint8_t> prose(std::size_t count) {
    static constexpr std::string_view kWords = "layout shader font icon sound model translation ";
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<std::uint8_t>(kWords[(i * 7 + i / 13) % kWords.size()]);
    return out;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

// Scrambles a plain archive image as the packer does.
inline std::vector<std::uint8_t> scrambled(std::vector<std::uint8_t> plain) {
    programdata_key::scramble(plain.data(), plain.size(), 0);
    return plain;
}

}  // namespace test_archive

// Fixture: `writer` collects entries; open() writes the archive and makes it the process's archive.
class ArchiveFixture : public ::testing::Test {
protected:
    void TearDown() override { ProgramData::shutdown(); }

    void add(std::string name, std::vector<std::uint8_t> content,
             programdata_pack::Storage storage = programdata_pack::Storage::Auto) {
        std::string error;
        ASSERT_TRUE(writer.add(std::move(name), content, storage, &error)) << error;
    }

    void open() {
        ProgramData::shutdown();
        test_archive::writeBytes(archivePath(), writer.build());
        ASSERT_TRUE(ProgramData::initFromFile(archivePath()));
    }

    std::string archivePath() const { return dir / "programdata"; }

    ScratchDir dir;
    programdata_pack::ArchiveWriter writer;
};
