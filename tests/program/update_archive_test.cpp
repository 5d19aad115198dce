#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "program/updater/archive_signature.h"
#include "program/updater/update_archive.h"
#include "support/test_paths.h"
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

// Two entries whose stated sizes, 1 and 2^64 - 1 (ZIP64), add up to 0 in 64 bits; the second one
// expands to 100 MiB. The sum is checked, so nothing is written whatever the limit.
TEST_F(UpdateArchive, StatedSizesThatWrapTheTotalAreRefusedBeforeWritingAnything) {
    const std::string hostile = (stdfs::path(test_paths::sourceDir()) /
                                 "tests/program/hostile/zip64_size_wrap_limit_bypass.zip").string();
    for (u64 limit : {u64{10} << 20, updater::ArchiveLimits{}.maxTotalBytes, ~u64{0}}) {
        Expected<std::vector<std::string>> written =
            updater::unpackArchive(hostile, destination.string(), {.maxTotalBytes = limit});
        ASSERT_FALSE(written) << limit;
        EXPECT_EQ(written.error().message, "the archive expands beyond the size limit");
        EXPECT_TRUE(destinationEmpty());
    }
}

// The stated sizes (local header and central directory alike) changed after the archive was
// made: an entry is never written past its stated size, and one whose data does not end there is
// refused.
TEST_F(UpdateArchive, EntriesAreWrittenNoFurtherThanTheirStatedSize) {
    const std::string made = makeZip({{"big", std::string(1 << 20, 'z')}});
    const auto restate = [&made](u32 size) {
        std::string bytes = made;
        const std::size_t central = bytes.find("PK\x01\x02");
        EXPECT_NE(central, std::string::npos);
        std::memcpy(bytes.data() + 22, &size, 4);            // local header: uncompressed size
        std::memcpy(bytes.data() + central + 24, &size, 4);  // central directory: the same
        return bytes;
    };
    for (u32 stated : {1000u, (1u << 20) - 1, (1u << 20) + 1, 4u << 20}) {
        stdfs::remove_all(destination);
        stdfs::create_directories(destination);
        EXPECT_FALSE(unpack(restate(stated))) << stated;
        if (stdfs::exists(destination / "big")) {
            EXPECT_LE(stdfs::file_size(destination / "big"), stated);
        }
    }
    stdfs::remove_all(destination);
    stdfs::create_directories(destination);
    EXPECT_TRUE(unpack(restate(1u << 20)));
    EXPECT_EQ(stdfs::file_size(destination / "big"), 1u << 20);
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

// The eight points of small order, in every encoding: their y coordinates 1, p - 1, 0, the two of
// order 8, and p and p + 1 (non-canonical 0 and 1), each with either sign bit. With such a key the
// signature of the identity point and a zero scalar would verify any file, so the key is refused
// before any signature is looked at.
TEST_F(UpdateArchive, SmallOrderKeysAreRefusedAndARealKeyStillVerifies) {
    const auto key = [](std::initializer_list<unsigned> head, unsigned fill, unsigned last) {
        std::string bytes(32, static_cast<char>(fill));
        std::size_t i = 0;
        for (unsigned byte : head) bytes[i++] = static_cast<char>(byte);
        bytes[31] = static_cast<char>(last);
        return bytes;
    };
    const std::string order8a = key({0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4, 0x89, 0xf2,
                                     0xef, 0x98, 0xf0, 0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6, 0x33, 0x39, 0xb1, 0x38,
                                     0x02, 0x88, 0x6d, 0x53, 0xfc},
                                    0, 0x05);
    const std::string order8b = key({0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b, 0x76, 0x0d,
                                     0x10, 0x67, 0x0f, 0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39, 0xcc, 0xc6, 0x4e, 0xc7,
                                     0xfd, 0x77, 0x92, 0xac, 0x03},
                                    0, 0x7a);
    const std::string weakYs[] = {
        key({0x01}, 0, 0x00),        // 1, the identity
        key({0xec}, 0xff, 0x7f),     // p - 1, order 2
        key({0x00}, 0, 0x00),        // 0, order 4
        order8a,                     // order 8
        order8b,                     // p minus the one above, order 8
        key({0xed}, 0xff, 0x7f),     // p, another encoding of 0
        key({0xee}, 0xff, 0x7f),     // p + 1, another encoding of 1
    };

    const std::string bytes = makeZip(update_test::releaseEntries("2.0.0"));
    update_test::writeBytes(archive, bytes);
    std::string identitySignature(64, '\0');
    identitySignature[0] = 1;

    for (const std::string& y : weakYs) {
        for (unsigned sign : {0x00u, 0x80u}) {
            std::string weak = y;
            weak[31] = static_cast<char>(static_cast<unsigned char>(weak[31]) | sign);
            EXPECT_TRUE(updater::isWeakPublicKey(weak));
            Expected<EmptyType> verified = updater::verifyArchiveSignature(archive.string(), identitySignature, weak);
            ASSERT_FALSE(verified);
            EXPECT_EQ(verified.error().message,
                      "The update signing key is a small-order point, which any forged signature matches");
        }
    }

    update_test::SigningKey maker;
    EXPECT_FALSE(updater::isWeakPublicKey(maker.publicKey()));
    EXPECT_TRUE(updater::verifyArchiveSignature(archive.string(), maker.sign(bytes), maker.publicKey()));
    EXPECT_FALSE(updater::verifyArchiveSignature(archive.string(), identitySignature, maker.publicKey()));
    // A y one off a small-order value is an ordinary encoding.
    EXPECT_FALSE(updater::isWeakPublicKey(key({0x02}, 0, 0x00)));
    EXPECT_FALSE(updater::isWeakPublicKey(key({0xeb}, 0xff, 0x7f)));
}

}  // namespace
