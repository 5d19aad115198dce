// Downloading, verifying, unpacking and installing an update into a temporary installation, with
// the launcher driven frame by frame against a loopback stand-in of the update service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "fake_update_service.h"
#include "program/updater/archive_download.h"
#include "program/updater/gradual_release.h"
#include "program/updater/launcher.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/launcher_frame.h"
#include "program/updater/program_files.h"
#include "support/update_archives.h"
#include "util/base64.h"

namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using update_test::FakeUpdateService;
using update_test::jsonReply;
using update_test::readBytes;
using update_test::ZipEntry;

constexpr const char* kDownload = "/updater_server/download";
constexpr const char* kQuery = "branch=release&major=1&minor=12&patch=0&name=linux_x64";

class UpdaterInstall : public ::testing::Test {
protected:
    void SetUp() override {
        root = stdfs::temp_directory_path() / ("updater-install-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(root);
        install = root / "install";
        data = root / "data";
        stdfs::create_directories(install);
        stdfs::create_directories(data);
        for (const ZipEntry& entry : update_test::releaseEntries("1.11.26")) update_test::writeBytes(install / entry.name, entry.content);
        update_test::writeBytes(install / "settings.json", "{\"mine\":true}");
        original = snapshot();
        updater::gradualReleaseIndex = 1;
        makeLauncher(false);
    }
    void TearDown() override {
        launcher.reset();
        stdfs::remove_all(root);
    }

    void makeLauncher(bool force) {
        launcher.reset();
        updater::LauncherEnvironment environment;
        environment.serviceAddress = service.address();
        environment.dataDir = data.string();
        environment.executableDir = install.string();
        environment.executablePath = (install / "Orvanta").string();
        environment.publicKey = maker.publicKey();
        environment.relaunch = [this](const std::string& path) {
            relaunched.push_back(path);
            return relaunchFailure;
        };
        launcher = std::make_unique<updater::Launcher>(std::move(environment));
        updater::applyStartOptions(*launcher, true, force);
    }

    // Serves the archive bytes with a signature header (none when empty).
    void serveArchive(const std::string& bytes, const std::string& signature, int status = 200,
                      std::size_t chunkBytes = 0, std::chrono::milliseconds pause = 0ms) {
        update_test::Reply reply;
        reply.status = status;
        reply.body = bytes;
        reply.contentType = "application/zip";
        if (!signature.empty()) reply.headers.emplace(updater::kSignatureHeader, base64::encodeView(signature));
        reply.chunkBytes = chunkBytes;
        reply.chunkPause = pause;
        service.setReply(kDownload, reply);
    }

    void offerUpdate() {
        service.setReply("/updater_server/",
                         jsonReply(std::string(R"({"status":"outdated","newest_version_major":1,"newest_version_minor":12,"newest_version_patch":0,"url":")") +
                                   kQuery + "\"}"));
        updater::startUpdateCheck(*launcher);
        ASSERT_TRUE(frameUntil([&] { return launcher->updateAvailable.load(); })) << launcher->status;
    }

    // Runs launcher frames (update screen) until the condition holds.
    bool frameUntil(const std::function<bool()>& finished) {
        const auto deadline = std::chrono::steady_clock::now() + net_test::kPatience;
        while (!finished()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            updater::beginLauncherFrame(*launcher);
            screen = updater::updateScreenFrame(*launcher);
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // The status line once the worker has finished.
    std::string finishDownload() {
        EXPECT_TRUE(frameUntil([&] {
            return !launcher->downloading || launcher->status.starts_with("Error: ") || launcher->status == "Download cancelled";
        }));
        if (launcher->worker.joinable()) launcher->worker.join();
        updater::beginLauncherFrame(*launcher);
        return launcher->status;
    }

    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : stdfs::recursive_directory_iterator(install)) {
            if (entry.is_regular_file()) files[stdfs::relative(entry.path(), install).string()] = readBytes(entry.path());
        }
        return files;
    }

    void expectNothingInstalled() {
        EXPECT_EQ(snapshot(), original);
        EXPECT_FALSE(launcher->readyToInstall);
        EXPECT_FALSE(stdfs::exists(data / "download.zip"));
        EXPECT_TRUE(relaunched.empty());
    }

    FakeUpdateService service;
    update_test::SigningKey maker;
    stdfs::path root, install, data;
    std::map<std::string, std::string> original;
    std::unique_ptr<updater::Launcher> launcher;
    updater::UpdateScreen screen;
    std::vector<std::string> relaunched;
    std::string relaunchFailure;
};

TEST_F(UpdaterInstall, DownloadsVerifiesUnpacksAndReplaces) {
    std::vector<ZipEntry> entries = update_test::releaseEntries("1.12.0");
    entries.push_back({"plugins/", "", S_IFDIR | 0755});
    entries.push_back({"plugins/extra", "plugin", S_IFREG | 0644});
    const std::string archive = update_test::makeZip(entries);
    serveArchive(archive, maker.sign(archive));
    offerUpdate();

    updater::pressInstall(*launcher);
    EXPECT_EQ(launcher->status, "Downloading Orvanta...");
    EXPECT_EQ(finishDownload(), "Software ready to install");
    EXPECT_TRUE(launcher->readyToInstall);
    EXPECT_FALSE(launcher->updateAvailable);
    EXPECT_FALSE(stdfs::exists(data / "download.zip"));
    ASSERT_TRUE(frameUntil([&] { return screen.controls == updater::UpdateControls::ReadyToInstall; }));

    const std::vector<update_test::Request> downloads = service.requests(kDownload);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].userAgent, "Orvanta");
    EXPECT_EQ(downloads[0].params.find("minor")->second, "12");

    updater::pressRestart(*launcher);
    EXPECT_EQ(relaunched, std::vector<std::string>{(install / "Orvanta").string()});
    EXPECT_TRUE(launcher->relaunched);
    for (const ZipEntry& entry : update_test::releaseEntries("1.12.0")) {
        EXPECT_EQ(readBytes(install / entry.name), entry.content) << entry.name;
        EXPECT_EQ(readBytes(install / (entry.name + "_update_old")), original[entry.name]) << entry.name;
    }
    EXPECT_EQ(readBytes(install / "settings.json"), "{\"mine\":true}");
    EXPECT_FALSE(stdfs::exists(install / "settings.json_update_old"));
    EXPECT_TRUE(stdfs::exists(install / "orvanta_update_temp" / "plugins" / "extra"));
    EXPECT_TRUE(stdfs::status(install / "Orvanta").permissions() == (stdfs::perms::owner_all | stdfs::perms::group_read |
                                                                    stdfs::perms::group_exec | stdfs::perms::others_read |
                                                                    stdfs::perms::others_exec));
}

TEST_F(UpdaterInstall, AForcedUpdateNeedsNoClick) {
    makeLauncher(/*force=*/true);
    const std::string archive = update_test::makeZip(update_test::releaseEntries("1.12.0"));
    serveArchive(archive, maker.sign(archive));
    service.setReply("/updater_server/", jsonReply(R"({"status":"up_to_date"})"));
    updater::startUpdateCheck(*launcher);
    ASSERT_TRUE(frameUntil([&] { return !relaunched.empty(); })) << launcher->status;
    EXPECT_EQ(readBytes(install / "Orvanta"), update_test::releaseEntries("1.12.0")[0].content);
    // Without a url in the answer the download asks for this build's own version.
    EXPECT_EQ(service.requests(kDownload).at(0).params.find("patch")->second, "26");
    EXPECT_FALSE(launcher->done && launcher->launch) << "a forced update never skips to the old program";
}

TEST_F(UpdaterInstall, RefusesWhatIsNotASignedIntactArchive) {
    const std::string good = update_test::makeZip(update_test::releaseEntries("1.12.0"));
    const std::string truncated = good.substr(0, good.size() - 30);
    const std::string page = "<html><body><h1>404 Not Found</h1></body></html>";
    const std::string escaping = update_test::makeZip({{"Orvanta", "x"}, {"programdata", "y"}, {"../../evil.sh", "z"}});
    const std::string linked = update_test::makeZip({{"Orvanta", "/bin/sh", S_IFLNK | 0777}, {"programdata", "y"}});
    update_test::SigningKey stranger;
    struct Case {
        const char* name;
        std::string bytes;
        std::string signature;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"signed by another key", good, stranger.sign(good), 200, "signature does not match"},
        {"no signature", good, "", 200, "carries no valid signature"},
        {"signature of another archive", truncated, maker.sign(good), 200, "signature does not match"},
        {"truncated but signed", truncated, maker.sign(truncated), 200, "Failed to unpack archive"},
        {"error page", page, maker.sign(page), 404, "status code 404"},
        {"escaping entry", escaping, maker.sign(escaping), 200, "leaves the archive's directory"},
        {"link entry", linked, maker.sign(linked), 200, "link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeLauncher(false);
        serveArchive(c.bytes, c.signature, c.status);
        offerUpdate();
        updater::pressInstall(*launcher);
        const std::string status = finishDownload();
        EXPECT_TRUE(status.starts_with("Error: ")) << status;
        EXPECT_NE(status.find(c.error), std::string::npos) << status;
        expectNothingInstalled();
        EXPECT_FALSE(stdfs::exists(root / "evil.sh"));
        EXPECT_FALSE(stdfs::exists(install / "orvanta_update_temp"));
        // The controls stay until the user cancels; then the launch choice follows.
        EXPECT_TRUE(launcher->downloading);
        updater::pressCancelDownload(*launcher);
        for (int i = 0; i < 61; ++i) updater::beginLauncherFrame(*launcher);
        EXPECT_EQ(updater::updateScreenFrame(*launcher).controls, updater::UpdateControls::Launch);
    }
}

TEST_F(UpdaterInstall, CancellingStopsTheTransfer) {
    // 8 MiB that do not compress, sent 64 KiB every 20 ms, would take seconds.
    std::string noise(8 << 20, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    const std::string big = update_test::makeZip({{"Orvanta", "x"}, {"programdata", noise, S_IFREG | 0644}});
    ASSERT_GT(big.size(), 8u << 20);
    serveArchive(big, maker.sign(big), 200, 64 << 10, 20ms);
    offerUpdate();
    updater::pressInstall(*launcher);
    ASSERT_TRUE(frameUntil([&] { return screen.showProgressBar; }));
    EXPECT_GT(launcher->progress, 0.f);
    EXPECT_NE(launcher->status.find(" MiB downloaded"), std::string::npos) << launcher->status;

    updater::pressCancelDownload(*launcher);
    EXPECT_EQ(launcher->status, "Download aborted");
    if (launcher->worker.joinable()) launcher->worker.join();
    updater::beginLauncherFrame(*launcher);
    EXPECT_EQ(launcher->status, "Download cancelled");
    EXPECT_LT(service.bytesStreamed(), big.size());
    expectNothingInstalled();
}

TEST_F(UpdaterInstall, AProgramThatCannotStartIsReplacedByTheOldOneAgain) {
    const std::string archive = update_test::makeZip(update_test::releaseEntries("1.12.0"));
    serveArchive(archive, maker.sign(archive));
    relaunchFailure = "Cannot start Orvanta: Exec format error";
    offerUpdate();
    updater::pressInstall(*launcher);
    ASSERT_EQ(finishDownload(), "Software ready to install");
    updater::pressRestart(*launcher);
    EXPECT_EQ(relaunched.size(), 1u);
    EXPECT_EQ(launcher->status, "Error: Cannot start Orvanta: Exec format error");
    EXPECT_FALSE(launcher->readyToInstall);
    EXPECT_EQ(snapshot(), original);
}

TEST_F(UpdaterInstall, TheNextStartCleansUp) {
    const std::string archive = update_test::makeZip(update_test::releaseEntries("1.12.0"));
    serveArchive(archive, maker.sign(archive));
    offerUpdate();
    updater::pressInstall(*launcher);
    ASSERT_EQ(finishDownload(), "Software ready to install");
    updater::pressRestart(*launcher);
    ASSERT_TRUE(launcher->relaunched);

    updater::cleanUpAfterUpdate(install.string());
    std::map<std::string, std::string> expected;
    for (const ZipEntry& entry : update_test::releaseEntries("1.12.0")) expected[entry.name] = entry.content;
    expected["settings.json"] = "{\"mine\":true}";
    EXPECT_EQ(snapshot(), expected);
    EXPECT_FALSE(stdfs::exists(install / "orvanta_update_temp"));
}

}  // namespace
