// The video merger window over the main window, drawn into video_merger.png: two footages
// chosen, the target following the first one's folder, and a merge at 40 %.

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/video_merger/card_video_merger.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int MergerPictureWidth = 520;
constexpr int MergerPictureHeight = 400;

class VideoMergerPicture : public guitest::MainWindowPicture {
protected:
    VideoMergerPicture() : MainWindowPicture(MergerPictureWidth, MergerPictureHeight) {}

    void TearDown() override {
        if (slot) slot->close();
        slot.reset();
        backdrop.reset();
        MainWindowPicture::TearDown();
    }

    ws_test::TempDir dir;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<VideoMergerWindowHandle> slot;
};

TEST_F(VideoMergerPicture, TwoFootagesAtFortyPercent) {
    backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
    backdrop->setRect({0, 0}, {MergerPictureWidth, MergerPictureHeight});
    backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    std::filesystem::create_directories(dir.file("match"));
    const std::string first = dir.file("match/camera_part1.mp4");
    const std::string second = dir.file("match/camera_part2.mp4");

    VideoMergerHost host;
    host.translate = [this](std::string_view key) { return language.translate(key); };
    host.pickerHost.mainWidget = root.get();
    openVideoMergerWindow(*root, host, slot);
    ASSERT_NE(slot, nullptr);
    CardVideoMerger& card = *slot->card;
    card.addRow();
    card.addRow();
    card.rows().front().file.setPath(first, std::nullopt, card.rows().front().picker.lock());
    card.rows().back().file.setPath(second, std::nullopt, card.rows().back().picker.lock());
    EXPECT_EQ(card.targetDirectory().absolutePath, dir.file("match"));
    MergeProgress progress;
    progress.progress = 0.4f;
    card.showProgress(progress);
    EXPECT_EQ(card.progressText().getText(), "40%");
    if (Shared<gui::Window> window = slot->window.lock()) window->center();
    const Pixels pixels = render(30);
    pixels.savePng("video_merger.png");
}

}  // namespace
