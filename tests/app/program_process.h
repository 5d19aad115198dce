#pragma once
// Starting the built program (or a helper tool) as a child process for the tests that drive it on
// an X server, and reading what it left in its user directory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The newest log file's text in the program's user directory under `dataHome`, or empty.
inline std::string newestProgramLog(const std::string& dataHome) {
    const std::filesystem::path logs = dataHome + "/tamrova/orvanta/.logs";
    if (!std::filesystem::exists(logs)) return {};
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) newest = std::max(newest, entry.path().string());
    return newest.empty() ? std::string() : readText(newest);
}

}  // namespace apptest
