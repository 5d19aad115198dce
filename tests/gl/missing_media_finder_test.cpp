// The missing media finder over the main window: a workspace whose media point at files that
// have been moved inside a temporary tree, the pass that lists them, the search thread that finds
// them by name and size, and the tick that saves the found paths and lists again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/missing_media_finder.h"
#include "cards/media_list/missing_media_finder_private.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/components/loading_stand_in.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/progress_bar.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

namespace stdfs = std::filesystem;

class FinderHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    gui::Widget* programTopWidget() override { return top; }
    Settings settings;
    gui::Widget* top = nullptr;
};

class MissingMediaFinderTest : public guitest::MainWindowPicture {
protected:
    MissingMediaFinderTest() : MainWindowPicture(900, 600) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host.top = root.get();
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {900, 600});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        tree = dir.file("tree");
        stdfs::create_directories(tree);
    }
    void TearDown() override {
        slot.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    std::string writeFile(const std::string& path, std::size_t bytes) {
        stdfs::create_directories(stdfs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
        return path;
    }

    void save(const Shared<media::Media>& media) {
        WatcherMaster scope;
        ASSERT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, media, {})).ok());
    }

    // A file media made at `path`, which is then moved away (or removed when `to` is empty).
    MediaID addMovedFile(const std::string& path, std::size_t bytes, const std::string& to) {
        writeFile(path, bytes);
        Shared<media::File> file = workspace::createFileMedia(*ws, {}, false);
        EXPECT_TRUE(file->setPath(path));
        save(file);
        if (to.empty()) stdfs::remove(path);
        else {
            stdfs::create_directories(stdfs::path(to).parent_path());
            stdfs::rename(path, to);
        }
        return file->id();
    }

    Shared<media::Media> load(MediaID id) {
        Shared<media::Media> out;
        ws_test::run(*ws, [](Workspace& w, MediaID mediaId, Shared<media::Media>& result) -> co::Task<void> {
            workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(w, mediaId);
            if (loaded.ok()) result = loaded.get();
        }(*ws, id, out));
        return out;
    }

    // The path stored in the row, read back without the object in memory.
    std::string storedPath(MediaID id) {
        ws->loadedMedias().clear();
        Shared<media::Media> media = load(id);
        if (!media) return {};
        if (auto file = std::dynamic_pointer_cast<media::File>(media)) return file->path();
        if (auto cut = std::dynamic_pointer_cast<media::Cut>(media)) return cut->submedia() ? cut->submedia()->path() : "";
        return {};
    }

    void setStoredSize(MediaID id, i64 size) {
        SQLite::Database db(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(db, "UPDATE media SET m_file_size=? WHERE id=?");
        statement.bind(1, static_cast<int64_t>(size));
        statement.bind(2, static_cast<int64_t>(id.value));
        statement.exec();
    }

    template <class Done>
    bool pump(Done done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            render(1);
            ws->taskRunner()->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    MissingMediaFinder::P& finder() { return *slot->pimpl(); }
    bool passDone() { return slot->pimpl() && finder().pending.empty() && finder().scanButton->isEnabled(); }

    void open() {
        MissingMediaFinder::open(*slot, *ws);
        ASSERT_TRUE(slot->isOpen());
        ASSERT_TRUE(pump([&] { return passDone(); }));
    }

    // Searches the folder and waits for the pass that follows the applied results.
    void searchIn(const std::string& folder) {
        finder().onFolderChosen({folder});
        EXPECT_FALSE(finder().scanButton->isEnabled()) << "disabled from the start of the search";
        ASSERT_TRUE(pump([&] { return !finder().search.joinable() && finder().found.empty() && passDone(); }));
    }

    std::vector<std::string> missingNames() {
        std::vector<std::string> names;
        for (const auto& entry : finder().missing) names.push_back(entry.fileName);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> listLines() {
        std::vector<std::string> lines;
        for (const auto& child : finder().list->children)
            if (auto text = std::dynamic_pointer_cast<gui::Text>(child)) lines.push_back(text->getText());
        return lines;
    }

    ws_test::TempDir dir;
    FinderHost host;
    Shared<Workspace> ws;
    std::string tree;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<MissingMediaFinder> slot = std::make_unique<MissingMediaFinder>();
};

TEST_F(MissingMediaFinderTest, AMovedVideoAndACutsSourceAreFoundSavedAndNoLongerListed) {
    const MediaID video = addMovedFile(dir.file("old/match.mp4"), 3000, tree + "/season/match.mp4");
    // A cut whose source moved is repaired through its source.
    writeFile(dir.file("old/training.mp4"), 2000);
    Shared<media::File> source = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(source->setPath(dir.file("old/training.mp4")));
    save(source);
    Shared<media::Cut> cut = workspace::createCutMedia(*ws, {});
    ASSERT_TRUE(cut->setSource(source));
    cut->setName("Corner");
    save(cut);
    stdfs::rename(dir.file("old/training.mp4"), tree + "/training.mp4");
    setStoredSize(video, 3000);
    setStoredSize(source->id(), 2000);
    setStoredSize(cut->id(), 2000);
    // Present media are never listed.
    writeFile(dir.file("here.mp4"), 10);
    Shared<media::File> present = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(present->setPath(dir.file("here.mp4")));
    save(present);

    open();
    EXPECT_EQ(missingNames(), (std::vector<std::string>{"match.mp4", "training.mp4", "training.mp4"}));
    searchIn(tree);
    EXPECT_TRUE(finder().missing.empty()) << "the next pass lists nothing";
    EXPECT_EQ(storedPath(video), tree + "/season/match.mp4");
    EXPECT_EQ(storedPath(cut->id()), tree + "/training.mp4");
    EXPECT_EQ(storedPath(source->id()), tree + "/training.mp4");
}

TEST_F(MissingMediaFinderTest, NamesMatchByteForByteAndBySizeAndSubdirectoriesWin) {
    const MediaID clip = addMovedFile(dir.file("old/clip.mp4"), 1000, "");
    setStoredSize(clip, 1000);
    const MediaID twinA = addMovedFile(dir.file("old/twin.mp4"), 500, "");
    const MediaID twinB = addMovedFile(dir.file("old2/twin.mp4"), 500, "");
    setStoredSize(twinA, 500);
    setStoredSize(twinB, 500);
    // Near misses only: another case, another extension, another size.
    writeFile(tree + "/Clip.MP4", 1000);
    writeFile(tree + "/clip.mov", 1000);
    writeFile(tree + "/a/clip.mp4", 999);
    writeFile(tree + "/twin.mp4", 500);

    open();
    searchIn(tree);
    EXPECT_EQ(missingNames(), std::vector<std::string>{"clip.mp4"});
    EXPECT_EQ(storedPath(clip), dir.file("old/clip.mp4"));
    // One file repairs both media that had it.
    EXPECT_EQ(storedPath(twinA), tree + "/twin.mp4");
    EXPECT_EQ(storedPath(twinB), tree + "/twin.mp4");

    // With the right file in the folder itself and in a subdirectory, the subdirectory's wins.
    writeFile(tree + "/clip.mp4", 1000);
    writeFile(tree + "/z/deeper/clip.mp4", 1000);
    searchIn(tree);
    EXPECT_TRUE(finder().missing.empty());
    EXPECT_EQ(storedPath(clip), tree + "/z/deeper/clip.mp4");
}

TEST_F(MissingMediaFinderTest, TheListShowsWholeMebibytesNameAndFileName) {
    struct Case {
        const char* file;
        i64 stored;
        const char* line;
    };
    const Case cases[] = {
        {"big.mp4", 1572864, "1 MiB, big [big.mp4]"},
        {"small.mp4", 1048575, "0 MiB, small [small.mp4]"},
    };
    for (const Case& c : cases) setStoredSize(addMovedFile(dir.file(std::string("old/") + c.file), 10, ""), c.stored);
    open();
    std::vector<std::string> lines = listLines();
    ASSERT_EQ(lines.size(), 3u) << "header and one line a media; the status line has gone";
    for (const Case& c : cases) EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.line;
}

TEST_F(MissingMediaFinderTest, ALinkBackToTheRootEndsTheSearchAndAFailedSaveListsTheMediaAgain) {
    const MediaID lost = addMovedFile(dir.file("old/lost.mp4"), 100, "");
    writeFile(tree + "/sub/other.mp4", 5);
    stdfs::create_directory_symlink(tree, tree + "/sub/loop");
    open();
    searchIn(tree);
    EXPECT_EQ(missingNames(), std::vector<std::string>{"lost.mp4"});

    // The row refuses the update: the failure is logged and the next pass lists the media again.
    writeFile(tree + "/sub/lost.mp4", 100);
    setStoredSize(lost, 100);
    {
        SQLite::Database db(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON media BEGIN SELECT RAISE(ABORT, 'read-only'); END");
    }
    open();
    searchIn(tree);
    EXPECT_EQ(missingNames(), std::vector<std::string>{"lost.mp4"});
}

TEST_F(MissingMediaFinderTest, ClosingTheWindowDuringASearchJoinsTheThreadAtTheNextDirectory) {
    const MediaID lost = addMovedFile(dir.file("old/lost.mp4"), 100, tree + "/sub/lost.mp4");
    setStoredSize(lost, 100);
    open();
    MissingMediaFinder::P& p = finder();
    Weak<gui::Window> window = p.window;

    // Holds the directory lock, so the search stops on entering the folder until the close asks
    // it to end.
    std::atomic<bool> held{false};
    std::thread holder([&] {
        std::lock_guard lock(p.directoryLock);
        held = true;
        while (!p.cancelRequested) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    while (!held) std::this_thread::yield();
    p.onFolderChosen({tree});
    while (!p.searchRunning) std::this_thread::yield();
    window.lock()->closeButton()->click();
    // The click, then the close it posts.
    for (int i = 0; i < 2; ++i) gui::runQueue(*root->getPhysicalWindow()->eventQueue());
    holder.join();
    EXPECT_FALSE(slot->isOpen());
    EXPECT_TRUE(window.expired());
    int frames = 0;
    pump([&] { return ++frames > 20; });
    EXPECT_EQ(storedPath(lost), dir.file("old/lost.mp4")) << "the subdirectory was never entered";
}

TEST_F(MissingMediaFinderTest, PictureOfTwoMissingMediaDuringASearch) {
    setStoredSize(addMovedFile(dir.file("old/Final.mp4"), 10, ""), 734003200);
    setStoredSize(addMovedFile(dir.file("old/Semi final.mkv"), 10, ""), 1572864);
    open();
    MissingMediaFinder::P& p = finder();
    p.window.lock()->center();
    // The search's state as the thread leaves it while it visits a folder: no thread is needed
    // to show it.
    {
        std::lock_guard lock(p.directoryLock);
        p.currentDirectory = tree + "/season 2026/week 12";
    }
    p.searchRunning = true;
    p.scanButton->setEnabled(false);
    Shared<gui::LoadingStandIn> indicator = gui::makeChild<gui::LoadingStandIn>(*p.progressBar);
    indicator->setDimensions(p.progressBar->dimensions);
    indicator->startAnimation();
    p.loading = indicator;
    int frames = 0;
    pump([&] { return ++frames > 8; });
    EXPECT_EQ(p.searchingText->getText(), tree + "/season 2026/week 12");
    EXPECT_FLOAT_EQ(p.progressBar->getValue(), 0.5f) << "(0 found + 1) / (0 found + 2 missing)";
    render(1).savePng("missing_media_finder.png");
    p.searchRunning = false;
}

}  // namespace
