// The video merger window over the main window, drawn into video_merger.png: two footages
// chosen, the target following the first one's folder, and a merge at 40 %; every picker row
// keeps its two buttons inside its box, at the opening size and in a wider window.

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/video_merger/card_video_merger.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/scroll_box.h"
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

    // The right edge of a widget in window coordinates.
    static float rightEdge(const gui::Widget& widget) { return widget.getAbsolutePosition().x + widget.dimensions.x; }
    // The picker's path field ends where its browse button starts, and its clear button ends
    // within `limit`.
    static void expectRowWithin(const gui::FilePicker& picker, float limit) {
        Shared<gui::EditBox> field = picker.editBox.lock();
        Shared<gui::Button> browse = picker.browseButton.lock();
        Shared<gui::Button> clear = picker.clearButton.lock();
        ASSERT_TRUE(field && browse && clear);
        EXPECT_GT(field->dimensions.x, 100.0f);
        EXPECT_LE(rightEdge(*field), browse->getAbsolutePosition().x + 0.5f);
        EXPECT_LE(rightEdge(*browse), clear->getAbsolutePosition().x + 0.5f);
        EXPECT_LE(rightEdge(*clear), limit + 0.5f);
    }
    // Every footage row clear of the list's scroll bar, the target row inside its box.
    void expectRowsFit(CardVideoMerger& card) {
        auto list = card.rows().front().rowWidget->parent.lock();
        ASSERT_TRUE(list);
        auto box = std::dynamic_pointer_cast<gui::ScrollBox>(list->parent.lock());
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isScrollbarXVisible()) << "the rows fit the list's width";
        const float listEnd = rightEdge(*box) - gui::ScrollBox::ScrollbarThickness;
        for (CardVideoMerger::FootageRow& row : card.rows()) {
            Shared<gui::FilePicker> picker = row.picker.lock();
            ASSERT_TRUE(picker);
            expectRowWithin(*picker, listEnd);
        }
        const gui::FileReferenceBase& target = card.targetDirectory();
        ASSERT_TRUE(target.picker);
        Shared<gui::Widget> targetBox = target.picker->clearButton.lock()->parent.lock()->parent.lock();
        ASSERT_TRUE(targetBox);
        expectRowWithin(*target.picker, rightEdge(*targetBox));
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
    expectRowsFit(card);

    // A wider window widens the path fields and keeps the buttons inside.
    Shared<gui::Window> window = slot->window.lock();
    ASSERT_TRUE(window);
    const float fieldBefore = card.rows().front().picker.lock()->editBox.lock()->dimensions.x;
    window->setDimensions({window->dimensions.x + 60.0f, window->dimensions.y});
    render(5);
    expectRowsFit(card);
    EXPECT_GT(card.rows().front().picker.lock()->editBox.lock()->dimensions.x, fieldBefore + 30.0f);
}

}  // namespace
