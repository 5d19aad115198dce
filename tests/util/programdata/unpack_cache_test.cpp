#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "test_archive.h"
#include "util/programdata/program_data.h"

using programdata_pack::Storage;
using test_archive::bytesOf;
using test_archive::noise;
using test_archive::prose;

namespace {

class UnpackCacheTest : public ArchiveFixture {
protected:
    std::string cacheDir() const { return userData / ".unpacked_cache"; }

    // Replaces the open archive with one holding `entries`.
    void reopenWith(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries) {
        writer = {};
        for (auto& [name, content] : entries) add(name, content);
        open();
    }

    ScratchDir userData;
};

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> cacheFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) names.push_back(e.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

}  // namespace

TEST_F(UnpackCacheTest, CreatedOnceThenReusedAndRecreatedWhenDeleted) {
    const std::vector<std::uint8_t> model = prose(80'000);  // stored compressed: the copy is expanded
    add("models/tracker.onnx", model);
    open();

    Optional<std::string> first = ProgramData::unpackToCache("models/tracker.onnx", userData.path());
    ASSERT_TRUE(first);
    EXPECT_EQ(std::filesystem::path(*first).parent_path().native(), cacheDir());
    EXPECT_TRUE(first->ends_with(".onnx"));
    EXPECT_EQ(fileBytes(*first), model);
    const struct stat before = statOf(*first);

    Optional<std::string> second = ProgramData::unpackToCache("models/tracker.onnx", userData.path());
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    const struct stat after = statOf(*second);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the copy is reused, not written again";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    std::filesystem::remove(*first);
    Optional<std::string> third = ProgramData::unpackToCache("models/tracker.onnx", userData.path());
    ASSERT_TRUE(third);
    EXPECT_EQ(*third, *first);
    EXPECT_EQ(fileBytes(*third), model);
    EXPECT_EQ(cacheFiles(cacheDir()).size(), 1u);
}

// The name is the MD5 digest of the entry path (RFC 1321's "abc" vector here), the content's
// size and CRC-32, and the extension; a path without extension gives a name ending in a point.
TEST_F(UnpackCacheTest, NameCarriesThePathDigestAndEndsWithAPointWithoutExtension) {
    add("abc", bytesOf("xyz"), Storage::Stored);
    open();
    Optional<std::string> path = ProgramData::unpackToCache("abc", userData.path());
    ASSERT_TRUE(path);
    const std::string name = std::filesystem::path(*path).filename().native();
    EXPECT_TRUE(name.starts_with("900150983cd24fb0d6963f7d28e17f72-3-")) << name;
    EXPECT_TRUE(name.ends_with(".")) << name;
    EXPECT_EQ(fileBytes(*path), bytesOf("xyz"));
}

TEST_F(UnpackCacheTest, MissingOrEmptyEntriesLeaveNothingBehind) {
    add("empty.onnx", {});
    open();
    EXPECT_FALSE(ProgramData::unpackToCache("missing.onnx", userData.path()));
    EXPECT_FALSE(ProgramData::unpackToCache("empty.onnx", userData.path()));
    EXPECT_FALSE(std::filesystem::exists(cacheDir()));

    ProgramData::shutdown();
    EXPECT_FALSE(ProgramData::unpackToCache("empty.onnx", userData.path()));
}

// After an update the entry's content differs: a fresh copy is made and the stale one removed.
TEST_F(UnpackCacheTest, RewrittenWhenTheEntryChanges) {
    reopenWith({{"models/a.onnx", noise(5000, 1)}, {"models/b.onnx", noise(100, 9)}});
    Optional<std::string> oldCopy = ProgramData::unpackToCache("models/a.onnx", userData.path());
    Optional<std::string> other = ProgramData::unpackToCache("models/b.onnx", userData.path());
    ASSERT_TRUE(oldCopy && other);

    // Same size, different bytes: only the CRC tells them apart.
    reopenWith({{"models/a.onnx", noise(5000, 2)}, {"models/b.onnx", noise(100, 9)}});
    Optional<std::string> newCopy = ProgramData::unpackToCache("models/a.onnx", userData.path());
    ASSERT_TRUE(newCopy);
    EXPECT_NE(*newCopy, *oldCopy);
    EXPECT_EQ(fileBytes(*newCopy), noise(5000, 2));
    EXPECT_FALSE(std::filesystem::exists(*oldCopy));
    EXPECT_TRUE(std::filesystem::exists(*other)) << "copies of other entries stay";
}

TEST_F(UnpackCacheTest, ACopyOfTheWrongSizeIsReplaced) {
    add("model.bin", noise(3000), Storage::Stored);
    open();
    Optional<std::string> path = ProgramData::unpackToCache("model.bin", userData.path());
    ASSERT_TRUE(path);
    std::filesystem::resize_file(*path, 1000);  // as a crash in the middle of a copy would leave it

    ProgramData::shutdown();
    open();
    Optional<std::string> again = ProgramData::unpackToCache("model.bin", userData.path());
    ASSERT_TRUE(again);
    EXPECT_EQ(fileBytes(*again), noise(3000));
}

// A copy that cannot be written is reported as missing instead of handing out a bad path.
TEST_F(UnpackCacheTest, FailuresToWriteGiveNoPath) {
    add("model.bin", noise(3000), Storage::Stored);
    open();

    {  // The cache directory cannot be created: a file stands in its place.
        std::ofstream(cacheDir()) << "not a directory";
        EXPECT_FALSE(ProgramData::unpackToCache("model.bin", userData.path()));
        std::filesystem::remove(cacheDir());
    }
    {  // The copy's own name is taken by a directory.
        Optional<std::string> path = ProgramData::unpackToCache("model.bin", userData.path());
        ASSERT_TRUE(path);
        std::filesystem::remove(*path);
        std::filesystem::create_directory(*path);
        ProgramData::shutdown();
        open();
        EXPECT_FALSE(ProgramData::unpackToCache("model.bin", userData.path()));
    }
}
