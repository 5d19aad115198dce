#pragma once
// Starting the built program (or a helper tool) as a child process for the tests that drive it on
// an X server, and reading what it left in its user directory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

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
                                     "SDL_AUDIODRIVER=dummy", "LOG=debug"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        manager_ = startProcess({"openbox"}, {}, home_ + "/openbox.txt");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        program_ = startProcess({test_paths::executable(), "--skip-updater"}, env, home_ + "/program.txt");
        ASSERT_GT(program_, 0);
        const auto welcomed = [&] {
            return newestProgramLog(dataHome_).find("Switching to category: welcome") != std::string::npos;
        };
        for (int i = 0; i < 300 && !welcomed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(welcomed()) << readText(home_ + "/program.txt");
        // Let the maximised window settle and draw.
        std::this_thread::sleep_for(std::chrono::seconds(3));
    }

    // SIGTERM alone: with a workspace open the program first asks whether to exit.
    void requestQuit() {
        if (program_ > 0) kill(program_, SIGTERM);
    }
    // Waits until the program has ended by itself; its wait status, or -1 when it was not running.
    int waitForProgram() {
        const int status = program_ > 0 ? waitForExit(program_) : -1;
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
        program_ = manager_ = -1;
        return status;
    }

private:
    std::string home_;
    std::string dataHome_;
    pid_t manager_ = -1;
    pid_t program_ = -1;
};

// Runs xdotool with `args` on the X display and expects it to succeed.
inline void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    EXPECT_EQ(WEXITSTATUS(waitForExit(startProcess(args, {}, {}))), 0) << args[1];
}

// One frame of the X display into the PNG at `path`; ffmpeg's messages go to `logPath` (or
// nowhere when empty). Returns ffmpeg's exit code.
inline int grabScreen(const std::string& path, const std::string& logPath = {}) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return WEXITSTATUS(waitForExit(startProcess(
        {"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-i", std::getenv("DISPLAY"), "-frames:v", "1", path}, {}, logPath)));
}

}  // namespace apptest
