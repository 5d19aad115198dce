// The update check, the newest-version request, the changelog and the crash report against a
// loopback stand-in of the update service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fake_update_service.h"
#include "program/updater/gradual_release.h"
#include "program/updater/launcher.h"
#include "program/updater/launcher_actions.h"
#include "program/updater/launcher_frame.h"
#include "program/updater/update_requests.h"
#include "util/base64.h"
#include "util/json/parse_object.h"

namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using update_test::FakeUpdateService;
using update_test::jsonReply;

// Drains the queue until the flag is set or the patience runs out.
bool drainUntil(const SharedEventQueue& queue, const std::function<bool()>& finished) {
    const auto deadline = std::chrono::steady_clock::now() + net_test::kPatience;
    while (!finished()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        queue->process(1000);
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class UpdaterService : public ::testing::Test {
protected:
    updater::CheckAnswer check(int gradualIndex) {
        updater::gradualReleaseIndex = gradualIndex;
        Optional<updater::CheckAnswer> answer;
        EXPECT_TRUE(updater::checkForUpdates(queue, scope, service.address(),
                                             [&](updater::CheckAnswer a) { answer = std::move(a); }));
        EXPECT_TRUE(drainUntil(queue, [&] { return answer.has_value(); }));
        return answer.value_or(updater::CheckAnswer{});
    }

    FakeUpdateService service;
    SharedEventQueue queue = std::make_shared<EventQueueImpl<>>();
    WatcherMaster scope;
};

TEST_F(UpdaterService, CheckSendsTheBuildAndReadsTheAnswer) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        int index;
        const char* message;
        bool updateAvailable;
        bool canLaunch;
        bool force;
        const char* query;
    };
    const std::string update = "Update available. Current: 1.11.26, Newest: 1.12.3";
    const char* outdated30 =
        R"({"status":"outdated","newest_version_major":1,"newest_version_minor":12,"newest_version_patch":3,"percent":30,"url":"branch=release&major=1&minor=12&patch=3&name=linux_x64"})";
    const Case cases[] = {
        {"up to date", 200, R"({"status":"up_to_date"})", 50, "Up to date.", false, true, false, ""},
        {"slot inside the roll-out", 200, outdated30, 30, update.c_str(), true, false, false,
         "branch=release&major=1&minor=12&patch=3&name=linux_x64"},
        {"slot outside the roll-out", 200, outdated30, 31, "Up to date.", false, true, false, ""},
        {"slot not yet drawn", 200, outdated30, 0, update.c_str(), true, false, false,
         "branch=release&major=1&minor=12&patch=3&name=linux_x64"},
        {"no percent reaches every slot", 200,
         R"({"status":"outdated","newest_version_major":1,"newest_version_minor":12,"newest_version_patch":3,"url":"q"})",
         100, update.c_str(), true, false, false, "q"},
        {"negative percent reaches none", 200,
         R"({"status":"outdated","newest_version_major":1,"newest_version_minor":12,"newest_version_patch":3,"percent":-5})",
         1, "Up to date.", false, true, false, ""},
        {"forced without url", 200,
         R"({"status":"outdated","newest_version_major":1.9,"newest_version_minor":12,"newest_version_patch":3,"force_update":true})",
         1, update.c_str(), true, false, true, ""},
        {"server error with message", 500, R"({"status":"down","message":"maintenance"})", 1,
         "Failed to check for updates (status code 500)\nmaintenance", false, false, false, ""},
        {"server error without message", 503, R"({})", 1, "Failed to check for updates (status code 503)\n", false,
         false, false, ""},
        {"status error", 200, R"({"status":"error","message":"no"})", 1,
         "Failed to check for updates. Try updating the program manually.", false, false, false, ""},
        {"not JSON", 200, "<html>oops</html>", 1, "Invalid response JSON", false, false, false, ""},
        {"no status", 200, R"({"message":"hi"})", 1, "Invalid response JSON", false, false, false, ""},
        {"numeric status", 200, R"({"status":3})", 1, "Invalid response JSON", false, false, false, ""},
        {"capitalised status", 200, R"({"status":"Outdated","force_update":true})", 1,
         "Got unknown updater status. Try updating the program manually.", false, false, true, ""},
    };
    for (const Case& c : cases) {
        service.setReply("/updater_server/", jsonReply(c.body, c.status));
        const updater::CheckAnswer answer = check(c.index);
        EXPECT_EQ(answer.message, c.message) << c.name;
        EXPECT_EQ(answer.updateAvailable, c.updateAvailable) << c.name;
        EXPECT_EQ(answer.canLaunch, c.canLaunch) << c.name;
        EXPECT_EQ(answer.forceUpdate, c.force) << c.name;
        EXPECT_EQ(answer.downloadQuery, c.query) << c.name;
    }

    const std::vector<update_test::Request> sent = service.requests("/updater_server/");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].userAgent, "Orvanta 1.11.26");
    EXPECT_EQ(sent[0].body,
              R"({"current_version_branch":"release","current_version_major":1,"current_version_minor":11,"current_version_patch":26,"os":"linux_x64"})");
}

TEST_F(UpdaterService, SuggestedPagesAreKeptOnlyWhenSecureAlsoWhenHeldBack) {
    service.setReply("/updater_server/", jsonReply(R"({"status":"outdated","percent":0,"open_url":"https://example.org/news"})"));
    updater::CheckAnswer heldBack = check(50);
    EXPECT_EQ(heldBack.message, "Up to date.");
    EXPECT_EQ(heldBack.offeredUrl, "https://example.org/news");

    for (const char* unsafe : {"http://example.org/news", "file:///etc/passwd", "javascript:alert(1)"}) {
        service.setReply("/updater_server/",
                         jsonReply(std::string(R"({"status":"up_to_date","open_url":")") + unsafe + "\"}"));
        EXPECT_EQ(check(50).offeredUrl, "") << unsafe;
    }
}

TEST_F(UpdaterService, AServiceThatCannotBeReachedGivesTheFailureText) {
    Optional<updater::CheckAnswer> answer;
    const std::string closed = "http://127.0.0.1:" + std::to_string(net_test::closedPort());
    ASSERT_TRUE(updater::checkForUpdates(queue, scope, closed, [&](updater::CheckAnswer a) { answer = std::move(a); }));
    ASSERT_TRUE(drainUntil(queue, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->message, "Failed to check for updates. Try updating the program manually.");
    EXPECT_FALSE(answer->canLaunch);

    EXPECT_FALSE(updater::checkForUpdates(queue, scope, "", [](updater::CheckAnswer) { FAIL(); }));
}

TEST_F(UpdaterService, NewestVersionNeedsAllFourKeys) {
    auto newest = [&](const char* body, const char* branch) {
        service.setReply("/updater_server/get_newest", jsonReply(body));
        Optional<std::optional<updater::VersionInfo>> result;
        EXPECT_TRUE(updater::getNewest(queue, scope, service.address(), branch,
                                       [&](std::optional<updater::VersionInfo> v) { result = std::move(v); }));
        EXPECT_TRUE(drainUntil(queue, [&] { return result.has_value(); }));
        return result.value_or(std::nullopt);
    };
    std::optional<updater::VersionInfo> full = newest(R"({"major":2,"minor":0,"patch":1,"url":"branch=beta"})", "beta");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->major, 2);
    EXPECT_EQ(full->patch, 1);
    EXPECT_EQ(full->url, "branch=beta");
    EXPECT_FALSE(newest(R"({"major":2,"minor":0,"url":"branch=beta"})", "beta")) << "no patch";
    EXPECT_FALSE(newest(R"({"major":2,"minor":0,"patch":"1","url":"x"})", "beta")) << "patch as text";

    // Channel names reach the service intact, whatever they hold.
    newest("{}", "be ta&x=1");
    const std::vector<update_test::Request> sent = service.requests("/updater_server/get_newest");
    ASSERT_FALSE(sent.empty());
    const httplib::Params& params = sent.back().params;
    EXPECT_EQ(params.size(), 2u);
    EXPECT_EQ(params.find("branch")->second, "be ta&x=1");
    EXPECT_EQ(params.find("name")->second, "linux_x64");
}

// The launcher with its data directory in a temporary directory.
class UpdaterLauncherService : public UpdaterService {
protected:
    void SetUp() override {
        dataDir = stdfs::temp_directory_path() /
                  ("updater-service-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        stdfs::remove_all(dataDir);
        stdfs::create_directories(dataDir);
        updater::LauncherEnvironment environment;
        environment.serviceAddress = service.address();
        environment.dataDir = dataDir.string();
        environment.executableDir = dataDir.string();
        environment.executablePath = (dataDir / "Orvanta").string();
        launcher = std::make_unique<updater::Launcher>(std::move(environment));
    }
    void TearDown() override {
        launcher.reset();
        stdfs::remove_all(dataDir);
    }
    void write(const char* name, std::string_view text) {
        std::ofstream(dataDir / name, std::ios::binary) << text;
    }
    bool framesUntil(const std::function<bool()>& finished) {
        const auto deadline = std::chrono::steady_clock::now() + net_test::kPatience;
        while (!finished()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            updater::beginLauncherFrame(*launcher);
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    stdfs::path dataDir;
    std::unique_ptr<updater::Launcher> launcher;
};

TEST_F(UpdaterLauncherService, TheBranchFileChoosesBetweenCheckAndNewestVersion) {
    service.setReply("/updater_server/", jsonReply(R"({"status":"up_to_date"})"));
    service.setReply("/updater_server/get_newest", jsonReply(R"({"major":2,"minor":0,"patch":1,"url":"branch=beta&v=2"})"));

    write("branch.txt", "beta\n");
    updater::startUpdateCheck(*launcher);
    ASSERT_TRUE(framesUntil([&] { return launcher->branchQuestion; }));
    EXPECT_EQ(launcher->status, "Changing branch from \"release\" to \"beta\". Proceed?");
    EXPECT_EQ(launcher->downloadQuery, "branch=beta&v=2");
    EXPECT_TRUE(service.requests("/updater_server/").empty());
    EXPECT_EQ(service.requests("/updater_server/get_newest").at(0).params.find("branch")->second, "beta");

    write("branch.txt", "release");
    launcher->autoSkip = true;
    updater::startUpdateCheck(*launcher);
    ASSERT_TRUE(framesUntil([&] { return launcher->done; }));
    EXPECT_EQ(launcher->status, "Up to date.");
    EXPECT_EQ(service.requests("/updater_server/").size(), 1u);
}

TEST_F(UpdaterLauncherService, TheChangelogIsRequestedOnce) {
    service.setReply("/updater_server/changelog",
                     jsonReply(R"({"changelog":")" + base64::encodeView("= 1.12.0 =\n- Faster start") + "\"}"));
    launcher->showChangelog = true;
    for (int i = 0; i < 5; ++i) {
        updater::beginLauncherFrame(*launcher);
        updater::changelogScreenFrame(*launcher);
    }
    ASSERT_TRUE(framesUntil([&] { return launcher->changelogText == "= 1.12.0 =\n- Faster start"; }))
        << launcher->changelogText;
    for (int i = 0; i < 5; ++i) updater::changelogScreenFrame(*launcher);
    EXPECT_EQ(service.requests("/updater_server/changelog").size(), 1u);
    EXPECT_EQ(service.requests("/updater_server/changelog").at(0).body, "{}");

    // Failures show a text of their own, which is not asked for again either.
    for (update_test::Reply reply : {jsonReply(R"({"changelog":"***"})"), jsonReply(R"({"changelog":""})"),
                                     jsonReply(R"({"changelog":"aGk="})", 404), jsonReply("nope")}) {
        service.setReply("/updater_server/changelog", reply);
        launcher->changelogText.clear();
        const std::size_t before = service.requests("/updater_server/changelog").size();
        updater::changelogScreenFrame(*launcher);
        EXPECT_EQ(launcher->changelogText, "Downloading changelog from the server...");
        ASSERT_TRUE(framesUntil([&] { return launcher->changelogText == "Failed to connect or invalid response"; }))
            << reply.body;
        updater::changelogScreenFrame(*launcher);
        EXPECT_EQ(service.requests("/updater_server/changelog").size(), before + 1);
    }
}

TEST_F(UpdaterLauncherService, TheCrashReportIsSentOnlyWhenTheUserChooses) {
    service.setReply("/license_server/crash_send", jsonReply(R"({"status":"ok"})"));
    write("crash_log.txt", "#0 0x1234 in crash()\n#1 main");
    updater::readCrashLog(*launcher);
    ASSERT_TRUE(launcher->crashed);
    for (int i = 0; i < 10; ++i) updater::beginLauncherFrame(*launcher);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(service.requests("/license_server/crash_send").empty());

    updater::pressSendCrashReport(*launcher);
    EXPECT_EQ(updater::crashScreenFrame(*launcher).reportStatus, "Sending crash report...");
    updater::pressSendCrashReport(*launcher);
    ASSERT_TRUE(framesUntil([&] { return launcher->crashReport == updater::CrashReportState::Sent; }));
    EXPECT_EQ(updater::crashScreenFrame(*launcher).reportStatus, "Crash report sent.");
    EXPECT_FALSE(updater::crashScreenFrame(*launcher).showSendReport);

    const std::vector<update_test::Request> sent = service.requests("/license_server/crash_send");
    ASSERT_EQ(sent.size(), 1u);
    std::unique_ptr<ojson::Object> body = ojson::parseObject(sent[0].body);
    ASSERT_TRUE(body);
    EXPECT_EQ(base64::decode(body->getString("stacktrace").payload()), "#0 0x1234 in crash()\n#1 main");
    EXPECT_EQ(body->getString("os").payload(), "Linux");
    EXPECT_FALSE(body->getString("commit_id").payload().empty());

    // A refused report may be tried again.
    service.setReply("/license_server/crash_send", jsonReply("{}", 500));
    launcher->crashReport = updater::CrashReportState::NotSent;
    updater::pressSendCrashReport(*launcher);
    ASSERT_TRUE(framesUntil([&] { return launcher->crashReport == updater::CrashReportState::Failed; }));
    EXPECT_TRUE(updater::crashScreenFrame(*launcher).showSendReport);
}

}  // namespace
