// The folder of a media's file and the address the desktop gets for it: every byte that could
// end or change a URL's path is percent-encoded, and the address reaches a fake xdg-open on PATH
// unchanged.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cards/media_list/media_location.h"
#include "gui/open_url.h"
#include "util/dialogs/child_process.h"
#include "workspace/workspace_test_support.h"

namespace {

TEST(MediaLocationTest, FolderOfAPath) {
    EXPECT_EQ(mediaFolderOf("/data/video/match.mp4"), "/data/video");
    EXPECT_EQ(mediaFolderOf("match.mp4"), "match.mp4");
    EXPECT_EQ(mediaFolderOf("/match.mp4"), "/");
    EXPECT_EQ(mediaFilePath(nullptr), "");
}

TEST(MediaLocationTest, FileUrlsKeepEveryCharacterOfThePath) {
    EXPECT_EQ(gui::fileUrl("/data/video"), "file:///data/video");
    EXPECT_EQ(gui::fileUrl("/a b/#1/100%/x?y/é"), "file:///a%20b/%231/100%25/x%3Fy/%C3%A9");
}

TEST(MediaLocationTest, TheFolderReachesTheDesktopOpenerIntact) {
    ws_test::TempDir dir;
    const std::string bin = dir.file("bin");
    std::filesystem::create_directories(bin);
    const std::string log = dir.file("opened.txt");
    {
        std::ofstream script(bin + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\n";
    }
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
    // The program's opener: xdg-open with the address as its one argument.
    gui::setUrlOpener([](const std::string& url) {
        ChildProcess opener;
        if (!opener.start({"xdg-open", url})) return false;
        opener.waitFinished(5000);
        return true;
    });
    const std::string folder = dir.file("Season #3 100% done");
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/match 1.mp4";
    EXPECT_TRUE(gui::openLocalDirectory(mediaFolderOf(file)));
    EXPECT_FALSE(gui::openLocalDirectory("relative/folder"));
    gui::setUrlOpener({});
    setenv("PATH", savedPath.c_str(), 1);
    std::ifstream in(log);
    std::stringstream opened;
    opened << in.rdbuf();
    EXPECT_EQ(opened.str(), gui::fileUrl(folder) + "\n");
    EXPECT_NE(opened.str().find("Season%20%233%20100%25%20done"), std::string::npos);
}

}  // namespace
