// The crash handler in child processes: the crash log with one line per frame, the lines on the
// standard error stream and in the log file, the relaunch that carries the crash mark, and no
// second relaunch from a process that was itself relaunched after a crash.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/crash_handler.h"
#include "app_test_support.h"

namespace {

using apptest::TempDir;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

[[gnu::noinline]] void faultHere() {
    // An unmapped page that is not null (the sanitizer build reports null stores itself), hidden
    // from the optimiser, which would otherwise drop a store it can prove faults.
    char* nowhere = reinterpret_cast<char*>(16);
    asm volatile("" : "+r"(nowhere));
    *nowhere = 1;
}

// Runs the handler in a child that faults; returns the child's wait status.
int crashInChild(const app::CrashHandlerOptions& options, const std::string& stderrPath, bool markedRelaunch) {
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        if (markedRelaunch) {
            setenv(app::kCrashRelaunchVariable, "1", 1);
            app::consumeCrashRelaunchMark();
        }
        app::installCrashHandler(options);
        faultHere();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.crashLogPath = app::crashLogPathIn(dir.path());
        options.logFilePath = dir.path() + "/log.log";
        std::ofstream(options.logFilePath) << "first line\n";
        // The relaunched "program" records its environment.
        script = dir.path() + "/relaunched.sh";
        std::ofstream(script) << "#!/bin/sh\nenv > " << dir.path() << "/relaunch_env.txt\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    TempDir dir;
    app::CrashHandlerOptions options;
    std::string script;
};

TEST_F(CrashHandlerTest, WritesTheCrashLogStandardErrorAndLogFile) {
    options.relaunch = false;
    const int status = crashInChild(options, dir.path() + "/stderr.txt", false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV) << "a crash does not report success";

    const std::string crashLog = readFile(options.crashLogPath);
    ASSERT_TRUE(crashLog.starts_with("#0 at 0x")) << crashLog;
    EXPECT_NE(crashLog.find("\n#1 at 0x"), std::string::npos) << crashLog;
    EXPECT_NE(crashLog.find("app_tests"), std::string::npos) << "frames name their module: " << crashLog;
    std::istringstream lines(crashLog);
    for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 256u);

    const std::string err = readFile(dir.path() + "/stderr.txt");
    EXPECT_TRUE(err.starts_with("Got signal 11\n")) << err;
    EXPECT_NE(err.find(crashLog.substr(0, crashLog.find('\n'))), std::string::npos);
    const std::string logFile = readFile(options.logFilePath);
    EXPECT_TRUE(logFile.starts_with("first line\nGot signal 11\n#0 at 0x")) << logFile;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/relaunch_env.txt"));
}

TEST_F(CrashHandlerTest, RelaunchesOnceWithTheCrashMark) {
    options.relaunch = true;
    options.relaunchPath = script;
    const int status = crashInChild(options, dir.path() + "/stderr.txt", false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the relaunched program ran";
    const std::string env = readFile(dir.path() + "/relaunch_env.txt");
    EXPECT_NE(env.find(std::string(app::kCrashRelaunchVariable) + "=1"), std::string::npos) << env;
}

TEST_F(CrashHandlerTest, AProcessStartedByACrashRelaunchDoesNotRelaunchAgain) {
    options.relaunch = true;
    options.relaunchPath = script;
    const int status = crashInChild(options, dir.path() + "/stderr.txt", true);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/relaunch_env.txt"));
    EXPECT_TRUE(readFile(options.crashLogPath).starts_with("#0 at 0x"));
}

TEST_F(CrashHandlerTest, FaultAfterQuitIsOnlyReported) {
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open((dir.path() + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(err, STDERR_FILENO);
        app::installCrashHandler(options);
        app::installExitSignalHandler();
        faultHere();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    EXPECT_EQ(readFile(dir.path() + "/stderr.txt"), "Got signal 11 on exit\n");
    EXPECT_FALSE(std::filesystem::exists(options.crashLogPath));
}

}  // namespace
