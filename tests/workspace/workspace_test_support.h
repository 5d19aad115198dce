#pragma once
// Helpers shared by the workspace tests: a host that records what the workspace asks of the
// program, a temporary workspace directory, running coroutines to completion on the workspace's
// runner, capturing log lines and a raw look into workspace.db.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "support/log_capture.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/init_types.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/thumbnail_image.h"
#include "workspace/workspace.h"
#include "workspace/workspace_init.h"

namespace ws_test {

class FakeDashboard : public zemlink::DashboardWindow {
public:
    explicit FakeDashboard(int& alive) : alive_(alive) { ++alive_; }
    ~FakeDashboard() override { --alive_; }

private:
    int& alive_;
};

// Records notifications, sounds and message boxes; a test presses the boxes' buttons itself.
class FakeHost : public workspace::Host {
public:
    // Makes the avatar textures when set; a host without it has no renderer.
    std::function<Shared<Texture>(const Image&)> textureMaker;
    Shared<Texture> makeTexture(const Image& image) override { return textureMaker ? textureMaker(image) : nullptr; }

    struct Box {
        std::string text;
        NotificationTitle title;
        std::vector<workspace::MessageBoxButton> buttons;
        Shared<Watcher> watcher;
        Func<void(std::string_view)> onButton;
    };

    Shared<Waiter> waiter = std::make_shared<Waiter>();
    bool headless = true;
    bool analysisOptions = false;
    Optional<std::string> token;
    Optional<std::string> changedOverlayStyle;
    std::map<std::string, std::string> translations;
    std::vector<std::pair<NotificationTitle, std::string>> notifications;
    std::vector<u32> sounds;
    std::vector<Box> boxes;
    int dashboardsAlive = 0;
    Func<void()> lastDashboardClose;
    // Answers probeFileStreams when set (called from worker threads); none otherwise.
    std::function<media::FileType(std::string_view)> streamProbe;

    Shared<Waiter> runnerWaiter() override { return waiter; }
    bool isHeadless() const override { return headless; }
    std::string translate(std::string_view key) override {
        auto it = translations.find(std::string(key));
        return it != translations.end() ? it->second : std::string(key);
    }
    void playSound(u32 kind) override { sounds.push_back(kind); }
    void notify(NotificationTitle title, std::string_view text) override { notifications.emplace_back(title, text); }
    void showMessageBox(std::string text, NotificationTitle title, std::vector<workspace::MessageBoxButton> buttons,
                        WatcherMaster& scope, Func<void(std::string_view)> onButton) override {
        boxes.push_back(Box{std::move(text), title, std::move(buttons), scope.makeWatcher(), std::move(onButton)});
    }
    bool analysisOptionsEnabled() const override { return analysisOptions; }
    Optional<std::string> cloudToken() override { return token; }
    Optional<std::string> takeChangedOverlayLabelStyle() override { return std::exchange(changedOverlayStyle, {}); }
    uniqptr<zemlink::DashboardWindow> createZemlinkDashboard(Workspace&, Func<void()> onClose) override {
        lastDashboardClose = std::move(onClose);
        return std::make_unique<FakeDashboard>(dashboardsAlive);
    }

    media::FileType probeFileStreams(std::string_view path) override {
        return streamProbe ? streamProbe(path) : media::FileType::none;
    }
    // Makes the thumbnails when set (called from worker threads); failed otherwise.
    std::function<void(const Shared<media::Media>&, ThumbnailImage&, const ReadImageSettings&)> thumbnailRenderer;
    void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings) override {
        if (thumbnailRenderer) {
            thumbnailRenderer(media, out, settings);
        } else {
            out.failed = true;
        }
    }
    // The renderer clips draw with, and the YUV shader, when a GL test sets them.
    Renderer* clipRenderer = nullptr;
    clip::YuvShader* clipShader = nullptr;
    Renderer* renderer() override { return clipRenderer; }
    clip::YuvShader* yuvShader() override { return clipShader; }
    // The program's one-shot timers: kept until the test fires them.
    std::vector<std::pair<Shared<Watcher>, Func<void()>>> timers;
    void addTimer(WatcherMaster& scope, Func<void()> callback, u32) override {
        timers.emplace_back(scope.makeWatcher(), std::move(callback));
    }
    // Runs the timers added so far whose scope still holds; returns how many ran.
    int fireTimers() {
        std::vector<std::pair<Shared<Watcher>, Func<void()>>> due = std::move(timers);
        timers.clear();
        int ran = 0;
        for (auto& [watcher, callback] : due) {
            if (watcher->isValid()) {
                callback();
                ++ran;
            }
        }
        return ran;
    }
    // Presses a button of a box the way the GUI does: only while the box's scope lives.
    void press(std::size_t box, std::string_view id) {
        Box& b = boxes.at(box);
        if (b.watcher->isValid()) b.onButton(id);
    }
};

using ::LogCapture;

namespace detail {

template <class T>
co::Task<void> captureInto(co::Task<T> task, Optional<T>& out, std::exception_ptr& error, bool& done) {
    try {
        out.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

inline co::Task<void> captureVoid(co::Task<void> task, std::exception_ptr& error, bool& done) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

inline void pollUntilDone(co::TaskRunner& runner, const bool& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done) {
        runner.poll();
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("task did not finish");
    }
}

}  // namespace detail

// Runs the task on the workspace's runner until it ends; its exception is raised here.
template <class T>
T run(Workspace& ws, co::Task<T> task) {
    Optional<T> out;
    std::exception_ptr error;
    bool done = false;
    ws.taskRunner()->startTask(detail::captureInto<T>(std::move(task), out, error, done));
    detail::pollUntilDone(*ws.taskRunner(), done);
    if (error) std::rethrow_exception(error);
    return std::move(*out);
}

// Ticks the workspace (its runner, event queue and registered clips) until `ready` holds, resting
// a millisecond between looks; false after `limit`.
template <class Predicate>
bool tickUntil(Workspace& ws, Predicate ready, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        ws.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// As run, but ticking the whole workspace: for tasks whose answers come through its event queue
// (clip loads, probes). Raises "task did not finish" after `limit`.
template <class T>
T runTicking(Workspace& ws, co::Task<T> task, std::chrono::milliseconds limit) {
    Optional<T> out;
    std::exception_ptr error;
    bool done = false;
    ws.taskRunner()->startTask(detail::captureInto<T>(std::move(task), out, error, done));
    if (!tickUntil(ws, [&] { return done; }, limit)) throw std::runtime_error("task did not finish");
    if (error) std::rethrow_exception(error);
    return std::move(*out);
}

inline void run(Workspace& ws, co::Task<void> task) {
    std::exception_ptr error;
    bool done = false;
    ws.taskRunner()->startTask(detail::captureVoid(std::move(task), error, done));
    detail::pollUntilDone(*ws.taskRunner(), done);
    if (error) std::rethrow_exception(error);
}

inline std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "_" + info->name();
}

// A fresh directory per test under the test temporary directory.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::path(::testing::TempDir()) / ("ws_" + std::to_string(::getpid()) + "_" + testName());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A workspace directory and host per test, with helpers to open workspaces in it.
class WorkspaceFixture : public ::testing::Test {
protected:
    // Opens (or creates) the workspace of the test's directory; the result must be OK.
    Shared<Workspace> openWorkspace(workspace::InitSettings settings = {}) {
        Shared<Workspace> ws = workspace::makeWorkspace(&host, dir.str());
        workspace::InitDatabaseResult result = run(*ws, workspace::init(*ws, settings));
        EXPECT_TRUE(result.isOk()) << result.message();
        return ws;
    }

    std::string dbPath() const { return dir.file("workspace.db"); }

    // A second connection to workspace.db for looking at what the workspace wrote.
    SQLite::Database raw() const { return SQLite::Database(dbPath(), SQLite::OPEN_READWRITE); }

    // The single value of a one-row query, as text ("NULL" for NULL).
    std::string query(const std::string& sql) const {
        SQLite::Database db = raw();
        SQLite::Statement statement(db, sql);
        if (!statement.executeStep()) return "<no row>";
        return statement.getColumn(0).isNull() ? "NULL" : statement.getColumn(0).getString();
    }

    TempDir dir;
    FakeHost host;
};

}  // namespace ws_test
