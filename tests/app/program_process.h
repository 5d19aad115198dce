#pragma once
// Starting the built program (or a helper tool) as a child process for the tests that drive it on
// an X server, and reading what it left in its user directory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/test_paths.h"
#include "support/x_screen_grab.h"

extern char** environ;

namespace apptest {

inline std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the command (searched on PATH) with the extra variables, which win over inherited ones
// of the same name; standard output and error go to `output` when given.
inline pid_t startProcess(std::vector<std::string> args, const std::vector<std::string>& extraEnv,
                          const std::string& output) {
    std::vector<std::string> env(extraEnv);
    for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The wait status of the finished process.
inline int waitForExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Waits at most `seconds` for the process to end; true with its wait status in `status` when it did.
inline bool waitForExitWithin(pid_t pid, int seconds, int& status) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The newest log file's text in the program's user directory under `dataHome`, or empty.
inline std::string newestProgramLog(const std::string& dataHome) {
    const std::filesystem::path logs = dataHome + "/tamrova/orvanta/.logs";
    if (!std::filesystem::exists(logs)) return {};
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) newest = std::max(newest, entry.path().string());
    return newest.empty() ? std::string() : readText(newest);
}

// Waits until the program's newest log under `dataHome` holds `text` at least `times` times; a
// minute at most, however busy the machine is.
inline bool waitForProgramLog(const std::string& dataHome, std::string_view text, std::size_t times = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const std::string log = newestProgramLog(dataHome);
        std::size_t found = 0;
        for (std::size_t at = log.find(text); at != std::string::npos && found < times; at = log.find(text, at + 1))
            ++found;
        if (found >= times) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// The frame report of the program the walk-through drives (see app/frame_report.h); empty when
// none runs.
inline std::string& currentFrameReport() {
    static std::string path;
    return path;
}
inline pid_t& currentProgramPid() {
    static pid_t pid = -1;
    return pid;
}

// Whether the process runs (not ended, not a zombie waiting to be reaped).
inline bool processRuns(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    if (!(stat >> pidText >> name >> state)) return false;
    return state != "Z" && state != "X";
}

inline std::uint64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(now.tv_nsec);
}

struct FrameRecord {
    std::uint64_t beganNs = 0;
    bool busy = false;
};

// The report's last record; nothing while the file holds none or a half-written one.
inline std::optional<FrameRecord> readFrameRecord(const std::string& path) {
    std::ifstream in(path);
    unsigned long long began = 0, check = 0;
    int busy = 0;
    if (!(in >> began >> busy >> check) || check != ~began) return std::nullopt;
    return FrameRecord{began, busy != 0};
}

// Waits until the program has run two whole frames that began after `sinceNs` (so it has read
// and handled input sent before then, however slowly a busy machine runs it), then up to ten
// seconds more for its background work to end. A minute at most for the frames.
inline bool settleProgram(std::uint64_t sinceNs) {
    const std::string path = currentFrameReport();
    if (path.empty()) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto frameAfter = [&](std::uint64_t ns) -> std::optional<FrameRecord> {
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::optional<FrameRecord> record = readFrameRecord(path); record && record->beganNs > ns) return record;
            // A program that ended (an exit the input asked for) runs no more frames.
            if (!processRuns(currentProgramPid())) return FrameRecord{~std::uint64_t{0}, false};
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    };
    std::optional<FrameRecord> first = frameAfter(sinceNs);
    if (!first) return false;
    if (first->beganNs == ~std::uint64_t{0}) return true;
    std::optional<FrameRecord> second = frameAfter(first->beganNs);
    if (!second) return false;
    const auto idleDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (second->busy && std::chrono::steady_clock::now() < idleDeadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (std::optional<FrameRecord> record = readFrameRecord(path)) second = record;
    }
    return true;
}

// `orvanta --skip-updater` on the X server of DISPLAY under openbox (a window manager honours the
// maximised state), with HOME at `home` and its user data under `home`/data. start() waits until
// the welcome screen has settled; stop() ends the program with SIGTERM (SDL's quit request) and
// then the window manager. Gtest assertions report failures; call start() within
// ASSERT_NO_FATAL_FAILURE.
class ProgramOnXServer {
public:
    explicit ProgramOnXServer(std::string home) : home_(std::move(home)), dataHome_(home_ + "/data") {}
    ~ProgramOnXServer() { stop(); }
    ProgramOnXServer(const ProgramOnXServer&) = delete;
    ProgramOnXServer& operator=(const ProgramOnXServer&) = delete;

    const std::string& dataHome() const { return dataHome_; }
    // The program's own directory: workspaces, the default workspace, logs.
    std::string userDir() const { return dataHome_ + "/tamrova/orvanta"; }
    // Further variables of the program's environment (a PATH holding fake dialog tools).
    std::vector<std::string> extraEnv;
    // The program's process id; -1 when it is not running.
    pid_t pid() const { return program_; }

    void start() {
        std::vector<std::string> env{"HOME=" + home_, "XDG_DATA_HOME=" + dataHome_, "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy", "LOG=debug", "ORVANTA_FRAME_REPORT=" + frameReport()};
        std::filesystem::create_directories(home_);
        std::filesystem::remove(frameReport());
        currentFrameReport() = frameReport();
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        manager_ = startProcess({"openbox"}, {}, home_ + "/openbox.txt");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        program_ = startProcess({test_paths::executable(), "--skip-updater"}, env, home_ + "/program.txt");
        ASSERT_GT(program_, 0);
        currentProgramPid() = program_;
        ASSERT_TRUE(waitForProgramLog(dataHome_, "Switching to category: welcome")) << readText(home_ + "/program.txt");
        // The window manager maximises the window when it gets to it: wait until the program has
        // drawn at the screen's width.
        ASSERT_TRUE(waitForProgramLog(dataHome_, "Window resized: drawable " + std::to_string(screenWidth()) + "x"))
            << newestProgramLog(dataHome_);
        settleProgram(monotonicNs());
    }

    // SIGTERM alone: with a workspace open the program first asks whether to exit.
    void requestQuit() {
        if (program_ > 0) kill(program_, SIGTERM);
    }
    // Waits until the program has ended by itself; its wait status, or -1 when it was not running.
    int waitForProgram() {
        const int status = program_ > 0 ? waitForExit(program_) : -1;
        if (currentProgramPid() == program_) currentProgramPid() = -1;
        program_ = -1;
        return status;
    }

    // The program's wait status, or -1 when it was not running.
    int stop() {
        int status = -1;
        if (program_ > 0) {
            kill(program_, SIGTERM);
            // A program still holding an open workspace asks before it exits, and nobody answers
            // after a failed step: give it a while, then end it for good so the test finishes.
            if (!waitForExitWithin(program_, 15, status)) {
                kill(program_, SIGKILL);
                status = waitForExit(program_);
            }
        }
        if (manager_ > 0) {
            kill(manager_, SIGTERM);
            waitForExit(manager_);
        }
        if (currentFrameReport() == frameReport()) {
            currentFrameReport().clear();
            currentProgramPid() = -1;
        }
        program_ = manager_ = -1;
        return status;
    }

private:
    std::string frameReport() const { return home_ + "/frame_report"; }
    // The X screen's width, as xdotool reports the display's geometry ("1600 900").
    int screenWidth() const {
        const std::string geometry = home_ + "/geometry.txt";
        waitForExit(startProcess({"xdotool", "getdisplaygeometry"}, {}, geometry));
        return std::atoi(readText(geometry).c_str());
    }

    std::string home_;
    std::string dataHome_;
    pid_t manager_ = -1;
    pid_t program_ = -1;
};

// Runs xdotool with `args` on the X display and expects it to succeed; then waits until the
// driven program has handled what it sent.
inline void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess(args, {}, {}))), 0) << args[1];
    EXPECT_TRUE(settleProgram(monotonicNs())) << "the program ran no frame for a minute after xdotool " << args[1];
}

// One frame of the X display into the PNG at `path`; what went wrong goes to `logPath` (when not
// empty). Returns 0 when the picture was written. Written under a name of this process's own and
// renamed, so that a reader never meets half a picture while another run writes the same one.
inline int grabScreen(const std::string& path, const std::string& logPath = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string partial = path + "." + std::to_string(getpid()) + ".partial.png";
    const char* display = std::getenv("DISPLAY");
    const std::string failure = xgrab::grabRootToPng(display ? display : "", partial);
    if (!failure.empty()) {
        if (!logPath.empty()) std::ofstream(logPath) << failure << "\n";
        ADD_FAILURE() << "screen grab: " << failure;
        return 1;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return error ? 1 : 0;
}

// A new, empty home for a program a walk-through starts, under build/test-output/`name`/ (kept
// after the test for a look at its logs) in a folder of this process's own: two runs of the same
// build side by side must not share a home. Homes of earlier runs whose process is gone go first.
inline std::string freshProgramHome(const std::string& name) {
    const std::filesystem::path parent = std::filesystem::path(test_paths::testOutputDir()) / name;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string owner = entry.path().filename().string();
        if (owner.find_first_not_of("0123456789") != std::string::npos) continue;
        if (!std::filesystem::exists("/proc/" + owner)) std::filesystem::remove_all(entry.path(), error);
    }
    const std::filesystem::path home = parent / std::to_string(getpid());
    std::filesystem::remove_all(home, error);
    std::filesystem::create_directories(home, error);
    return home.string();
}

}  // namespace apptest
