#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "workspace/media/media_kinds.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

// The child: opens the workspace and saves new media in a loop, reporting the number of every
// media whose save has returned (and is therefore committed) through the pipe. It never ends
// by itself; the parent kills it.
[[noreturn]] void saveForever(const std::string& directory, int reportFd) {
    try {
        ws_test::FakeHost host;
        Shared<Workspace> ws = workspace::makeWorkspace(&host, directory);
        if (!run(*ws, workspace::init(*ws, {})).isOk()) _exit(2);
        WatcherMaster scope;
        for (u32 i = 0;; ++i) {
            Shared<media::Cut> cut = workspace::createCutMedia(*ws, {});
            cut->setName(fmt::format("media {}", i));
            auto source = std::make_shared<media::File>(*ws, MediaID{0}, true);
            source->setFileSize(1000 + i);
            cut->setSource(source);
            if (!run(*ws, workspace::mediaSave(*ws, scope, cut, {}))) _exit(3);
            workspace::mediaUnregister(*ws, cut->id());
            if (::write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
}

class WorkspaceCrashTest : public ws_test::WorkspaceFixture {};

TEST_F(WorkspaceCrashTest, KillingAWriterKeepsEverythingItCommittedAndAnIntactFile) {
    openWorkspace();  // created and closed again: the child opens a current workspace

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        saveForever(dir.str(), fds[1]);
    }
    ::close(fds[1]);

    // Read reports until some saves went through, then kill the writer in the middle of the next.
    i64 lastCommitted = -1;
    bool triedSecondOpener = false;
    while (lastCommitted < 40) {
        pollfd p{fds[0], POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, 20000), 0) << "the writer stopped reporting";
        u32 n = 0;
        ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        lastCommitted = n;
        if (!triedSecondOpener && n >= 10) {
            triedSecondOpener = true;
            Workspace second(&host, dir.str());
            EXPECT_THROW(second.openDatabase(), std::runtime_error) << "the writer holds the workspace";
        }
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    // Reports written before the kill but not read yet are committed saves as well.
    u32 n = 0;
    while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastCommitted = n;
    ::close(fds[0]);

    EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
    for (i64 i = 0; i <= lastCommitted; ++i) {
        const std::string row = query(fmt::format("SELECT m_file_size || '|' || data FROM media WHERE name = 'media {}'", i));
        EXPECT_TRUE(row.starts_with(fmt::format("{}|", 1000 + i))) << row;
        ASSERT_NE(row.find(fmt::format("\"file_size\":{},", 1000 + i)), std::string::npos) << "media " << i;
    }

    // The workspace opens again once the writer is gone, with its lock released by the kill.
    Shared<Workspace> reopened = openWorkspace();
    EXPECT_TRUE(reopened->hasDatabase());
}

}  // namespace
