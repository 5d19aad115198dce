#include <gtest/gtest.h>

#include <filesystem>

#include "program/settings.h"
#include "program/updater/gradual_release.h"
#include "program/updater/release_channel.h"
#include "program/updater/service_address.h"
#include "test_support.h"
#include "util/json/json.h"

namespace {

namespace stdfs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

using UpdaterChannel = test_support::TempDirTest;

TEST_F(UpdaterChannel, BranchFileIsReadTrimmedWithReleaseAsDefault) {
    EXPECT_EQ(updater::readBranch(dir()), "release") << "no file";
    struct Case {
        const char* content;
        const char* branch;
    };
    const Case cases[] = {
        {"beta", "beta"}, {"beta\n", "beta"}, {"  nightly \r\n", "nightly"}, {"", "release"}, {" \n\t", ""},
    };
    for (const Case& c : cases) {
        writeFile(dir_ / "branch.txt", c.content);
        EXPECT_EQ(updater::readBranch(dir()), c.branch) << '"' << c.content << '"';
    }
    stdfs::remove(dir_ / "branch.txt");
    stdfs::create_directory(dir_ / "branch.txt");
    EXPECT_EQ(updater::readBranch(dir()), "release") << "unreadable";
}

TEST_F(UpdaterChannel, BranchIsWrittenWithoutALineBreak) {
    updater::writeBranch(dir(), "beta");
    EXPECT_EQ(readFile(dir_ / "branch.txt"), "beta");
    updater::writeBranch(dir(), "release");
    EXPECT_EQ(readFile(dir_ / "branch.txt"), "release");
    updater::writeBranch((dir_ / "missing").string(), "beta");
    EXPECT_FALSE(stdfs::exists(dir_ / "missing"));
}

TEST_F(UpdaterChannel, GradualReleaseSlotIsKeptOrDrawnAnew) {
    writeFile(dir_ / "updater.json", R"({"gradual_release_index": 7})");
    EXPECT_EQ(updater::loadGradualReleaseIndex(dir()), 7);
    EXPECT_EQ(updater::gradualReleaseIndex, 7);
    EXPECT_EQ(readFile(dir_ / "updater.json"), R"({"gradual_release_index": 7})") << "a usable file is not rewritten";

    for (const char* unusable : {"[7]", "not json", R"({"gradual_release_index": "7"})", R"({"other": 1})", ""}) {
        writeFile(dir_ / "updater.json", unusable);
        const int index = updater::loadGradualReleaseIndex(dir());
        EXPECT_GE(index, 1) << unusable;
        EXPECT_LE(index, 100) << unusable;
        // The new slot is stored, and read back on the next start.
        ojson::ValuePtr stored = ojson::parse(readFile(dir_ / "updater.json"));
        ASSERT_TRUE(stored && stored->asObject()) << unusable;
        EXPECT_EQ(stored->asObject()->getNumber("gradual_release_index").toInt64(), index);
        EXPECT_EQ(updater::loadGradualReleaseIndex(dir()), index);
    }
    stdfs::remove(dir_ / "updater.json");
    const int fresh = updater::loadGradualReleaseIndex(dir());
    EXPECT_TRUE(fresh >= 1 && fresh <= 100);
    EXPECT_TRUE(stdfs::exists(dir_ / "updater.json"));
}

TEST(UpdaterServiceAddress, BuildsHttpsAddressesAndRefusesOthers) {
    struct Case {
        const char* address;
        const char* url;  // null: refused
    };
    const Case cases[] = {
        {"updates.example.org", "https://updates.example.org/updater_server/"},
        {"updates.example.org:8443/", "https://updates.example.org:8443/updater_server/"},
        {" https://updates.example.org ", "https://updates.example.org/updater_server/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/updater_server/"},
        {"http://localhost:1", "http://localhost:1/updater_server/"},
        {"", nullptr},
        {"http://updates.example.org", nullptr},
        {"http://127.0.0.1.evil.org", nullptr},
        {"ftp://updates.example.org", nullptr},
        {"https://user@updates.example.org", nullptr},
        {"updates.example.org/?x=1", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : cases) {
        Optional<std::string> url = updater::serviceUrl(c.address, "/updater_server/");
        if (c.url) {
            EXPECT_EQ(url, std::string(c.url)) << c.address;
        } else {
            EXPECT_FALSE(url) << c.address;
        }
        EXPECT_EQ(updater::hasService(c.address), c.url != nullptr) << c.address;
    }
    EXPECT_TRUE(updater::isHttpsUrl("https://example.org/bugs"));
    EXPECT_FALSE(updater::isHttpsUrl("https://example.org/a b"));
    EXPECT_FALSE(updater::isHttpsUrl("file:///etc/passwd"));
    EXPECT_FALSE(updater::isHttpsUrl("javascript:alert(1)"));
}

TEST(UpdaterSettings, ServiceAddressIsEmptyByDefaultAndStoredOnlyWhenSet) {
    Settings settings;
    EXPECT_EQ(settings.update_server_host, "");
    ojson::Object object;
    settings.toJSON(object);
    EXPECT_EQ(object.find("update_server_host"), nullptr);

    settings.update_server_host = "updates.example.org";
    ojson::Object stored;
    settings.toJSON(stored);
    Settings loaded;
    loaded.fromJSON(stored);
    EXPECT_EQ(loaded.update_server_host, "updates.example.org");
}

}  // namespace
