// The selector's background thumbnails with a fake maker that takes its time: every picture lands
// in the cell of its own file, none of an earlier listing, and the jobs end with the listing.

#include <atomic>
#include <chrono>
#include <thread>

#include "file_selector_test_support.h"
#include "gui/file_selector/file_selector_window.h"
#include "util/worker_pool.h"

namespace {

using namespace std::chrono_literals;

// Makes a one-pixel picture after a pause; counts the pictures being made right now.
struct SlowMaker {
    std::atomic<int> running{0};
    std::atomic<int> made{0};
    std::chrono::milliseconds pause{20};

    gui::FileThumbnailMaker maker() {
        return [this](const std::string& path, ::Image& out, i32 width) {
            ++running;
            std::this_thread::sleep_for(pause);
            if (!path.ends_with(".txt") && width == gui::FileThumbnailWidth) {
                out = image::allocate(1, 1, Pixel::RGB24);
                ++made;
            }
            --running;
        };
    }
};

class FileThumbnailsTest : public gui_test::FileSelectorFixture {
protected:
    void TearDown() override {
        selector.reset();
        gui_test::FileSelectorFixture::TearDown();
    }

    void open(const std::string& start) {
        gui::FileSelectorServices services;
        services.worker = &pool;
        services.thumbnailMaker = slow.maker();
        gui::FileSelectorParams params;
        params.startDirectory = start;
        selector = std::make_unique<gui::FileSelectorWindow>(std::move(services), *root, std::move(params),
                                                             [](std::vector<std::string>) {});
    }

    // Ticks until the jobs are done and their pictures applied.
    void settleThumbnails() {
        for (int i = 0; i < 500 && selector->thumbnails().pendingJobs() != 0; ++i) std::this_thread::sleep_for(5ms);
        tick();
    }

    void expectNoForeignPicture() {
        for (const auto& entry : selector->entries())
            EXPECT_TRUE(entry->thumbnailOf.empty() || entry->thumbnailOf == entry->path) << entry->path;
    }

    SlowMaker slow;
    WorkerPool pool{4, "thumbs-test"};
    gui_test::TempTree tree;
    std::unique_ptr<gui::FileSelectorWindow> selector;
};

TEST_F(FileThumbnailsTest, EveryVideoShowsItsOwnPictureAndTextFilesKeepTheirIcon) {
    for (int i = 0; i < 8; ++i) tree.file("clip" + std::to_string(i) + ".mp4");
    tree.file("notes.txt");
    tree.dir("folder");
    open(tree.path());
    settleThumbnails();
    EXPECT_EQ(selector->thumbnails().pendingJobs(), 0u);
    for (const auto& entry : selector->entries()) {
        const bool pictured = entry->kind == fs::EntryKind::RegularFile && !entry->path.ends_with(".txt");
        EXPECT_EQ(entry->thumbnailOf, pictured ? entry->path : std::string()) << entry->path;
    }
}

TEST_F(FileThumbnailsTest, ADirectoryWithoutFilesPostsNoJob) {
    tree.dir("a");
    tree.dir("b");
    open(tree.path());
    EXPECT_EQ(selector->thumbnails().pendingJobs(), 0u);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(slow.made.load(), 0);
}

TEST_F(FileThumbnailsTest, LeavingADirectoryWhileItLoadsNeverShowsItsPicturesInTheNextOne) {
    const std::string first = tree.dir("first");
    const std::string second = tree.dir("second");
    for (int i = 0; i < 12; ++i) {
        tree.file("first/v" + std::to_string(i) + ".mp4");
    }
    for (int i = 0; i < 3; ++i) tree.file("second/w" + std::to_string(i) + ".mp4");
    open(first);
    tick();
    selector->navigate(second);
    EXPECT_EQ(selector->thumbnails().pendingJobs(), 3u) << "the first listing's jobs ended with it";
    for (int i = 0; i < 20; ++i) {
        tick();
        expectNoForeignPicture();
        std::this_thread::sleep_for(5ms);
    }
    settleThumbnails();
    expectNoForeignPicture();
    for (const auto& entry : selector->entries()) EXPECT_EQ(entry->thumbnailOf, entry->path);
}

TEST_F(FileThumbnailsTest, ClosingTheSelectorEndsItsJobs) {
    for (int i = 0; i < 12; ++i) tree.file("v" + std::to_string(i) + ".mp4");
    open(tree.path());
    std::this_thread::sleep_for(5ms);
    selector.reset();
    EXPECT_EQ(slow.running.load(), 0) << "no picture is still being made";
    const int made = slow.made.load();
    std::this_thread::sleep_for(60ms);
    tick();
    EXPECT_EQ(slow.made.load(), made) << "no job started after the selector went";
    EXPECT_LT(made, 12);
}

}  // namespace
