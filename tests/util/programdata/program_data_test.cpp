#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "test_archive.h"
#include "util/error.h"
#include "util/programdata/program_data.h"

using programdata_pack::Storage;
using test_archive::bytesOf;
using test_archive::noise;
using test_archive::prose;

namespace {

class ProgramDataTest : public ArchiveFixture {};

std::vector<std::uint8_t> readWhole(std::string_view name) {
    ProgramDataFile file;
    uniqdata<unsigned char> data = programDataReadFile(file, name);
    EXPECT_FALSE(file.isOpen()) << "the handle is closed after a whole read";
    return {data.begin(), data.end()};
}

// Streams the entry in reads of `chunk` bytes.
std::vector<std::uint8_t> readInChunks(std::string_view name, u32 chunk) {
    ProgramDataFile file;
    file.open(name);
    EXPECT_TRUE(file.isOpen());
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> buffer(chunk);
    while (u32 got = file.read(buffer.data(), chunk)) out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    EXPECT_TRUE(file.isAtEnd());
    return out;
}

std::string errorOf(auto&& fn) {
    try {
        fn();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST_F(ProgramDataTest, RoundTripOfEveryEntryKind) {
    const std::string longName(255, 'n');
    add("empty.txt", {});
    add("stored.bin", noise(60), Storage::Stored);
    add("layouts/main.xml", prose(100'000));
    add("icons/media.webp", prose(5000));  // compressed already by its kind: stored as it is
    add("sounds/noise.dat", noise(70'000));  // does not shrink: stored as it is
    add(longName, bytesOf("the longest name an index record can hold"));
    open();

    EXPECT_EQ(ProgramData::lookup("layouts/main.xml")->compressed, true);
    EXPECT_EQ(ProgramData::lookup("icons/media.webp")->compressed, false);
    EXPECT_EQ(ProgramData::lookup("sounds/noise.dat")->compressed, false);
    EXPECT_EQ(ProgramData::entryNames().size(), 6u);

    struct Case {
        std::string name;
        std::vector<std::uint8_t> content;
    } cases[] = {
        {"empty.txt", {}},
        {"stored.bin", noise(60)},
        {"layouts/main.xml", prose(100'000)},
        {"icons/media.webp", prose(5000)},
        {"sounds/noise.dat", noise(70'000)},
        {longName, bytesOf("the longest name an index record can hold")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        EXPECT_EQ(readWhole(c.name), c.content);
        EXPECT_EQ(readInChunks(c.name, 7), c.content);
        EXPECT_EQ(readInChunks(c.name, 40'000), c.content);
    }
}

TEST_F(ProgramDataTest, MissingAndEmptyEntriesDifferOnlyInTheHandle) {
    add("empty.txt", {});
    open();
    ProgramDataFile file;
    EXPECT_TRUE(programDataReadFile(file, "empty.txt").empty());
    file.open("empty.txt");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 0u);

    file.close();
    EXPECT_TRUE(programDataReadFile(file, "missing.txt").empty());
    file.open("missing.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(file.isAtEnd());
    // Names are compared byte for byte.
    file.open("EMPTY.txt");
    EXPECT_FALSE(file.isOpen());
}

TEST_F(ProgramDataTest, ReadsPastTheEndAndSeeks) {
    add("sixty.bin", noise(60), Storage::Stored);
    add("sixty.txt", prose(60), Storage::Compressed);
    add("empty.txt", {});
    open();

    for (const char* name : {"sixty.bin", "sixty.txt"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> expected = readWhole(name);
        ProgramDataFile file;
        file.open(name);
        std::uint8_t buffer[100];
        EXPECT_EQ(file.read(buffer, 100), 60u);
        EXPECT_FALSE(file.isAtEnd());
        EXPECT_EQ(file.read(buffer, 100), 0u);
        EXPECT_TRUE(file.isAtEnd());

        EXPECT_EQ(file.seek(0), 0u);
        EXPECT_EQ(file.read(buffer, 10), 10u);
        EXPECT_EQ(std::memcmp(buffer, expected.data(), 10), 0);

        // Past the end: the position goes to the last byte, the result is the offset asked for.
        EXPECT_EQ(file.seek(1000), 1000u);
        EXPECT_EQ(file.read(buffer, 100), 1u);
        EXPECT_EQ(buffer[0], expected[59]);
    }

    // An empty entry has no last byte: the position stays at 0 instead of wrapping around.
    ProgramDataFile empty;
    empty.open("empty.txt");
    EXPECT_EQ(empty.seek(5), 5u);
    std::uint8_t byte = 0;
    EXPECT_EQ(empty.read(&byte, 1), 0u);
    EXPECT_TRUE(empty.isAtEnd());
}

TEST_F(ProgramDataTest, LaterRecordOfADuplicateNameWins) {
    add("lang/en.json", bytesOf("{\"first\": 1}"));
    add("other.txt", bytesOf("other"));
    add("lang/en.json", bytesOf("{\"second\": 2}"));
    open();
    EXPECT_EQ(readWhole("lang/en.json"), bytesOf("{\"second\": 2}"));
    EXPECT_EQ(readWhole("other.txt"), bytesOf("other"));
}

TEST(ProgramDataWriter, RefusesNamesLongerThan255Bytes) {
    programdata_pack::ArchiveWriter writer;
    std::string error;
    EXPECT_FALSE(writer.add(std::string(256, 'x'), bytesOf("x"), Storage::Auto, &error));
    EXPECT_NE(error.find("255"), std::string::npos);
    EXPECT_EQ(writer.entryCount(), 0u);
}

// Corrupt archives are refused when they are opened, with the index left unused.
TEST_F(ProgramDataTest, RefusesATruncatedOrCorruptIndex) {
    add("a.txt", prose(3000));
    add("b.bin", noise(500), Storage::Stored);
    const std::vector<std::uint8_t> plain = writer.buildPlain();
    // count (4) + record of "a.txt" (1 + 5 + 8 + 4 + 4 + 1) gives the offset of "b.bin"'s record.
    const std::size_t secondRecord = 4 + 23;
    const std::size_t indexEnd = secondRecord + 23;

    auto withU32 = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = plain;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    auto withU64 = [&](std::size_t at, std::uint64_t value) {
        std::vector<std::uint8_t> bytes = plain;
        for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return bytes;
    };
    const std::size_t bOffset = secondRecord + 1 + 5;
    const std::size_t bStored = bOffset + 8;
    const std::size_t bSize = bStored + 4;
    const std::size_t aSize = 4 + 1 + 5 + 8 + 4;

    const std::string endOfFile = "Program data: unexpected end of file/read error";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> plainBytes;
        std::string error;
    } cases[] = {
        {"count claims more records than the file holds", withU32(0, 3), endOfFile},
        {"count claims four billion records", withU32(0, 0xFFFFFFFFu), endOfFile},
        {"file ends inside the index", std::vector<std::uint8_t>(plain.begin(), plain.begin() + indexEnd - 3), endOfFile},
        {"file shorter than the count", std::vector<std::uint8_t>(plain.begin(), plain.begin() + 2), endOfFile},
        {"data of the last entry cut short", std::vector<std::uint8_t>(plain.begin(), plain.end() - 1), endOfFile},
        {"offset past the data area", withU64(bOffset, 1u << 20), endOfFile},
        {"offset that overflows with the stored size", withU64(bOffset, ~std::uint64_t{0} - 10), endOfFile},
        {"stored size past the end", withU32(bStored, 600), endOfFile},
        {"stored entry whose size differs from its stored size", withU32(bSize, 499),
         "Program data: invalid index record \"b.bin\""},
        {"compressed entry claiming an impossible expansion", withU32(aSize, 0xFFFFFFF0u),
         "Program data: invalid index record \"a.txt\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_archive::writeBytes(archivePath(), test_archive::scrambled(c.plainBytes));
        EXPECT_EQ(errorOf([&] { ProgramData::initFromFile(archivePath()); }), c.error);
        EXPECT_FALSE(ProgramData::isOpen());
    }

    // The intact archive opens.
    test_archive::writeBytes(archivePath(), test_archive::scrambled(plain));
    EXPECT_TRUE(ProgramData::initFromFile(archivePath()));
}

TEST_F(ProgramDataTest, CompressedEntryWithAWrongSizeOrCorruptStream) {
    const std::vector<std::uint8_t> text = prose(4000);
    const std::vector<std::uint8_t> stream = programdata_pack::zlibCompress(text);
    std::vector<std::uint8_t> corrupt = stream;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[corrupt.size() / 2 + 1] ^= 0xAA;
    std::string error;
    ASSERT_TRUE(writer.addStoredForm("too_large.txt", stream, 4001, true, &error));
    ASSERT_TRUE(writer.addStoredForm("too_small.txt", stream, 3999, true, &error));
    ASSERT_TRUE(writer.addStoredForm("corrupt.txt", corrupt, 4000, true, &error));
    // A raw deflate stream is not the zlib format the archive holds.
    ASSERT_TRUE(writer.addStoredForm("raw_deflate.txt", std::vector<std::uint8_t>(stream.begin() + 2, stream.end() - 4),
                                     4000, true, &error));
    add("good.txt", text);
    open();

    std::uint8_t buffer[16];
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"too_large.txt", "Program data: Unexpected size difference"},
        {"too_small.txt", "Program data: Unexpected size difference"},
        {"corrupt.txt", "Program data: File decompression failed"},
        {"raw_deflate.txt", "Program data: File decompression failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramDataFile file;
        file.open(c.name);
        EXPECT_EQ(errorOf([&] { file.read(buffer, sizeof buffer); }), c.error);
        EXPECT_EQ(errorOf([&] { programDataReadFile(file, c.name); }), c.error);
        // The archive stays usable after a failed read.
        EXPECT_EQ(readWhole("good.txt"), text);
    }
}

TEST_F(ProgramDataTest, ConcurrentReadersEachGetTheirOwnBytes) {
    constexpr int kEntries = 12;
    std::vector<std::vector<std::uint8_t>> contents;
    for (int i = 0; i < kEntries; ++i) {
        contents.push_back(i % 2 ? noise(20'000 + 1000 * i, i) : prose(30'000 + 777 * i));
        add(fmt::format("entry{}", i), contents.back());
    }
    open();

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                int i = (t * 5 + round) % kEntries;
                u32 chunk = 100 + 37 * ((t + round) % 11);
                if (readInChunks(fmt::format("entry{}", i), chunk) != contents[i]) ++mismatches;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// init looks beside the executable, then in the working directory, and reports a missing
// archive through the exit seam instead of ending the test process.
TEST_F(ProgramDataTest, InitLocatesTheArchiveOrReportsItMissing) {
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    const std::vector<std::string> candidates = ProgramData::candidatePaths();
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], std::filesystem::path(exe).parent_path().native() + "/programdata");
    EXPECT_EQ(candidates[1], "programdata");
    ASSERT_FALSE(std::filesystem::exists(candidates[0])) << "the test expects no archive beside itself";

    const std::filesystem::path previous = std::filesystem::current_path();
    int exitStatus = 0;
    std::string shown;
    ProgramData::setExitFunction([&](int status) { exitStatus = status; });
    setErrorMessagePresenter([&](const std::string& text) { shown = text; });

    ScratchDir empty;
    std::filesystem::current_path(empty.path());
    ProgramData::init();
    EXPECT_EQ(exitStatus, -1);
    EXPECT_EQ(shown, "Couldn't find \"programdata\" file in the executable or working directory path");
    EXPECT_FALSE(ProgramData::isOpen());

    add("found.txt", bytesOf("in the working directory"));
    test_archive::writeBytes(archivePath(), writer.build());
    std::filesystem::current_path(dir.path());
    exitStatus = 0;
    ProgramData::init();
    std::filesystem::current_path(previous);
    ProgramData::setExitFunction(nullptr);
    setErrorMessagePresenter(nullptr);

    EXPECT_EQ(exitStatus, 0);
    ASSERT_TRUE(ProgramData::isOpen());
    EXPECT_EQ(readWhole("found.txt"), bytesOf("in the working directory"));
}

TEST_F(ProgramDataTest, HandlesAfterShutdownStayClosed) {
    add("a.txt", bytesOf("a"));
    open();
    ProgramData::shutdown();
    ProgramDataFile file;
    file.open("a.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(programDataReadFile(file, "a.txt").empty());
}
