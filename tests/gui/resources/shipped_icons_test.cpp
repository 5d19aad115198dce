// The pictures the build draws from the icon table, as the packed archive holds them: every table
// name at its pixel size, sprite sheets with the frames their users step through, and the round
// flags with their list.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "gui/widgets/check_box.h"
#include "icon_table.h"
#include "util/image/codec.h"
#include "util/programdata/program_data.h"
#include "support/test_paths.h"

namespace {

class ShippedIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto records = icons::readIconTable(test_paths::iconTable());
        ASSERT_TRUE(records) << records.error();
        table_ = new std::vector<icons::IconRecord>(std::move(*records));
    }
    static void TearDownTestSuite() {
        delete table_;
        table_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(table_, nullptr);
        if (!ProgramData::isOpen()) {
            ASSERT_TRUE(ProgramData::initFromFile(test_paths::builtProgramdata()));
        }
    }

    static std::string entry(std::string_view name) {
        if (!ProgramData::lookup(name)) return {};
        ProgramDataFile file;
        uniqdata<unsigned char> bytes = programDataReadFile(file, name);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    static Optional<Image> picture(std::string_view name) {
        const std::string bytes = entry(name);
        return image::decode(bytes.data(), bytes.size());
    }
    static const icons::IconRecord* record(std::string_view name) {
        auto found = std::find_if(table_->begin(), table_->end(), [&](const icons::IconRecord& r) { return r.name == name; });
        return found == table_->end() ? nullptr : &*found;
    }
    // One frame of a one-column sheet as RGBA bytes.
    static std::string frameBytes(const Image& sheet, int frame, int frames) {
        const int height = sheet.height / frames;
        std::string bytes;
        for (int y = frame * height; y < (frame + 1) * height; ++y) {
            bytes.append(reinterpret_cast<const char*>(sheet.pixels.data()) + static_cast<std::size_t>(y) * sheet.stride,
                         static_cast<std::size_t>(sheet.width) * 4);
        }
        return bytes;
    }

    static inline std::vector<icons::IconRecord>* table_ = nullptr;
};

}  // namespace

TEST_F(ShippedIcons, EveryTableEntryIsPackedAtItsPixelSize) {
    ASSERT_GT(table_->size(), 100u);
    for (const icons::IconRecord& r : *table_) {
        SCOPED_TRACE(r.name);
        const Optional<Image> image = picture(r.name);
        ASSERT_TRUE(image) << "missing or undecodable";
        EXPECT_EQ(image->width, r.width);
        EXPECT_EQ(image->height, r.height);
        // The solid fill pattern is opaque throughout, which the WebP encoder stores without alpha.
        if (r.source == "pattern" && r.option("kind") == "solid") continue;
        // So are the montage's grey-level transition masks.
        if (r.source == "transition") continue;
        EXPECT_EQ(image->format, Pixel::RGBA32) << "icons keep their alpha";
    }
}

// Names the program asks for by path: each must come from the table.
TEST_F(ShippedIcons, TheNamesTheWidgetsLoadAreInTheTable) {
    for (const char* name :
         {"icon.webp", "logo.webp", "logo_dark.webp", "loading_animation.webp", "gui/arrow_left.webp", "gui/arrow_right.webp",
          "gui/arrow_down.webp", "gui/gradient_top.webp", "gui/gradient_bottom.webp", "gui/gradient_left.webp",
          "gui/gradient_right.webp", "gui/split_resize.webp", "gui/group_box_drag.webp", "gui/broken_link.webp",
          "gui/eyedropper.webp", "gui/line.webp", "gui/scrollbar_handle.webp", "gui/scrollbar_handle_full.webp",
          "cursors/rectangle_select.webp", "file_selector/directory.webp", "file_selector/file.webp",
          "file_selector/dir_up.webp", "file_selector/new_dir.webp", "icons/window_close.webp", "icons/x.webp",
          "icons/success.webp", "icons/info.webp", "icons/warning.webp", "icons/error.webp", "icons/question.webp",
          "icons/circle.webp", "icons/badge_new.webp", "icons/markers/circle.webp", "icons/markers/warning.webp",
          "icons/tagging_location/circle_filled.webp", "icons/tagging_location/circle_outline.webp",
          "icons/tagging_location/arrow_thin.webp", "icons/tagging_location/arrow.webp",
          "icons/tagging_location/hexagon.webp", "icons/tagging_location/pentagon.webp",
          "icons/tagging_location/square.webp", "icons/tagging_location/goal.webp", "icons/flags/en.webp"}) {
        EXPECT_NE(record(name), nullptr) << name;
    }
    for (gui::CheckBoxVariant variant :
         {gui::CheckBoxVariant::Slider, gui::CheckBoxVariant::Rectangle, gui::CheckBoxVariant::Radio}) {
        EXPECT_NE(record(gui::checkBoxSheetPath(variant)), nullptr) << gui::checkBoxSheetPath(variant);
    }
}

// The check box shows cell (0, frame) of a 1 x FrameCount grid and sizes its box from one frame.
TEST_F(ShippedIcons, CheckBoxSheetsHoldTheFramesTheCheckBoxSteps) {
    for (gui::CheckBoxVariant variant :
         {gui::CheckBoxVariant::Slider, gui::CheckBoxVariant::Rectangle, gui::CheckBoxVariant::Radio}) {
        const std::string_view path = gui::checkBoxSheetPath(variant);
        SCOPED_TRACE(path);
        const icons::IconRecord* r = record(path);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->columns, 1);
        EXPECT_EQ(r->rows, gui::CheckBox::FrameCount);
        const Optional<Image> sheet = picture(path);
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->height % gui::CheckBox::FrameCount, 0);
        EXPECT_GE(sheet->width, sheet->height / gui::CheckBox::FrameCount) << "frames are at least as wide as tall";

        // Every step shows something new, and the ends are the unchecked and checked looks.
        std::set<std::string> frames;
        for (int i = 0; i < gui::CheckBox::FrameCount; ++i) frames.insert(frameBytes(*sheet, i, gui::CheckBox::FrameCount));
        EXPECT_EQ(frames.size(), static_cast<std::size_t>(gui::CheckBox::FrameCount));
    }
}

// The loading spinner plays 5 columns by 7 rows of cells; one revolution over the 35 cells.
TEST_F(ShippedIcons, LoadingAnimationIsFiveBySevenSquareCells) {
    const icons::IconRecord* r = record("loading_animation.webp");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->columns, 5);
    EXPECT_EQ(r->rows, 7);
    EXPECT_EQ(r->frameWidth(), r->frameHeight());
}

TEST_F(ShippedIcons, FlagListNamesEveryRoundFlagOncePerLine) {
    const std::string list = entry("icons/flags_circle/list.txt");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.find('\r'), std::string::npos);
    EXPECT_EQ(list.back(), '\n');
    std::set<std::string> listed;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t end = list.find('\n', at);
        const std::string code = list.substr(at, end - at);
        at = end + 1;
        EXPECT_FALSE(code.empty());
        EXPECT_EQ(code.find(' '), std::string::npos);
        EXPECT_TRUE(listed.insert(code).second) << code << " twice";
        EXPECT_TRUE(ProgramData::lookup("icons/flags_circle/" + code + ".webp")) << code;
    }
    const auto roundFlags = std::count_if(table_->begin(), table_->end(),
                                          [](const icons::IconRecord& r) { return r.name.starts_with("icons/flags_circle/"); });
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(roundFlags));
    EXPECT_GE(listed.size(), 30u);
}
