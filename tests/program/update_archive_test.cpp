#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "program/updater/archive_signature.h"
#include "program/updater/update_archive.h"
#include "support/update_archives.h"
#include "test_support.h"

namespace {

namespace stdfs = std::filesystem;
using update_test::makeZip;
using update_test::ZipEntry;

class UpdateArchive : public test_support::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        destination = dir_ / "unpacked";
        stdfs::create_directories(destination);
        archive = dir_ / "download.zip";
    }

    Expected<std::vector<std::string>> unpack(std::string_view bytes) {
        update_test::writeBytes(archive, bytes);
        return updater::unpackArchive(archive.string(), destination.string());
    }

    bool destinationEmpty() const { return stdfs::is_empty(destination); }

    stdfs::path destination;
    stdfs::path archive;
};

unsigned permissions(const stdfs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST_F(UpdateArchive, UnpacksFilesWithTheirPermissionsAndSubdirectories) {
    std::vector<ZipEntry> entries = update_test::releaseEntries("2.0.0");
    entries.push_back({"plugins/", "", S_IFDIR | 0755});
    entries.push_back({"plugins/extra.txt", "extra", S_IFREG | 0644});
    entries.push_back({"nested/deeper/file.bin", std::string(100'000, 'x'), 0});

    Expected<std::vector<std::string>> written = unpack(makeZip(entries));
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_EQ(*written, (std::vector<std::string>{"Orvanta", "programdata", "libx.so.1", "readme.txt"}));
    EXPECT_EQ(test_support::readFile(destination / "Orvanta"), "#!/bin/sh\necho 2.0.0\n");
    EXPECT_EQ(test_support::readFile(destination / "plugins/extra.txt"), "extra");
    EXPECT_EQ(stdfs::file_size(destination / "nested/deeper/file.bin"), 100'000u);
    EXPECT_EQ(permissions(destination / "Orvanta"), 0755u);
    EXPECT_EQ(permissions(destination / "readme.txt"), 0644u);
}

TEST_F(UpdateArchive, RefusesEntriesThatLeaveTheDirectoryOrAreLinksBeforeWritingAnything) {
    const std::vector<ZipEntry> hostile[] = {
        {{"../escape.txt", "outside"}},
        {{"/tmp/absolute.txt", "outside"}},
        {{"sub/../../escape.txt", "outside"}},
        {{"./hidden", "dot component"}},
        {{"sub\\windows.txt", "backslash"}},
        {{"C:evil.txt", "drive"}},
        {{"link", "/etc/passwd", S_IFLNK | 0777}},
        {{"fifo", "", S_IFIFO | 0644}},
    };
    for (const std::vector<ZipEntry>& bad : hostile) {
        // The bad entry comes last: the good one before it must not have been written either.
        std::vector<ZipEntry> entries{{"Orvanta", "good"}};
        entries.insert(entries.end(), bad.begin(), bad.end());
        Expected<std::vector<std::string>> written = unpack(makeZip(entries));
        EXPECT_FALSE(written) << bad.front().name;
        EXPECT_TRUE(destinationEmpty()) << bad.front().name;
    }
    EXPECT_FALSE(stdfs::exists(dir_ / "escape.txt"));
}

TEST_F(UpdateArchive, RefusesDamagedArchives) {
    const std::string good = makeZip(update_test::releaseEntries("2.0.0"));

    EXPECT_FALSE(unpack(good.substr(0, good.size() / 2))) << "truncated";
    EXPECT_FALSE(unpack("<html><body>404 Not Found</body></html>")) << "an error page";
    EXPECT_FALSE(unpack("")) << "empty";

    // Stored entries keep their bytes as they are: change one and its checksum no longer fits.
    std::string corrupted = makeZip({{"Orvanta", std::string(4096, 'a')}});
    const std::size_t payload = corrupted.find(std::string(64, 'a'));
    if (payload != std::string::npos) {
        corrupted[payload + 10] = 'b';
    } else {
        corrupted[corrupted.size() / 3] ^= 0x55;
    }
    EXPECT_FALSE(unpack(corrupted)) << "corrupted";
}

TEST_F(UpdateArchive, RefusesArchivesBeyondTheLimits) {
    update_test::writeBytes(archive, makeZip({{"a", std::string(1000, 'a')}, {"b", std::string(1000, 'b')}}));
    EXPECT_FALSE(updater::unpackArchive(archive.string(), destination.string(), {.maxTotalBytes = 1500}));
    EXPECT_FALSE(updater::unpackArchive(archive.string(), destination.string(), {.maxEntries = 1}));
    EXPECT_TRUE(destinationEmpty());
    EXPECT_TRUE(updater::unpackArchive(archive.string(), destination.string(), {.maxTotalBytes = 2000}));
}

TEST_F(UpdateArchive, SignatureMustMatchTheArchiveAndTheKey) {
    update_test::SigningKey maker;
    update_test::SigningKey stranger;
    const std::string bytes = makeZip(update_test::releaseEntries("2.0.0"));
    update_test::writeBytes(archive, bytes);
    const std::string signature = maker.sign(bytes);

    EXPECT_TRUE(updater::verifyArchiveSignature(archive.string(), signature, maker.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), signature, stranger.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), stranger.sign(bytes), maker.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), signature.substr(1), maker.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), "", maker.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), signature, ""));
    EXPECT_FALSE(updater::verifyArchiveSignature((dir_ / "missing.zip").string(), signature, maker.publicKey()));

    std::string tampered = bytes;
    tampered[tampered.size() / 2] ^= 1;
    update_test::writeBytes(archive, tampered);
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), signature, maker.publicKey()));

    // An empty file verifies like any other message.
    update_test::writeBytes(archive, "");
    EXPECT_TRUE(updater::verifyArchiveSignature(archive.string(), maker.sign(""), maker.publicKey()));
}

}  // namespace
