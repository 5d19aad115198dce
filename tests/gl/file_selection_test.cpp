// The file selection picture, file_selection.png: the program's own file selector on a prepared
// directory (directories first, one selected cell in the accent colour, the summary line), the
// calendar, the resolution popup and the flag picker, side by side.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gui/dialogs/popup_calendar.h"
#include "gui/dialogs/popup_select_flag.h"
#include "gui/dialogs/popup_select_resolution.h"
#include "gui/file_selector/file_selector_window.h"
#include "gui/physical_window.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"

namespace {

using guitest::Pixels;

constexpr int SelectorWidth = 1400;
constexpr int SelectorHeight = 820;

class FileSelectionPicture : public guitest::MainWindowPicture {
protected:
    FileSelectionPicture() : MainWindowPicture(SelectorWidth, SelectorHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped()) return;

        backdrop = gui::makeChild<gui::Rectangle>(*root);
        backdrop->setRect({0, 0}, {SelectorWidth, SelectorHeight});
        backdrop->setRounded(false);
        backdrop->setColor({0.10f, 0.11f, 0.13f, 1});

        directory = std::filesystem::temp_directory_path() / "orvanta-file-selection-picture";
        std::filesystem::remove_all(directory);
        for (const char* name : {"Matches", "clips", "exports", ".cache"})
            std::filesystem::create_directories(directory / name);
        for (const char* name : {"final.mp4", "Highlights.mp4", "notes.txt", "tags.xml", "z_report.pdf"})
            std::ofstream(directory / name) << "x";
    }

    void TearDown() override {
        flags.reset();
        resolution.reset();
        calendar.reset();
        selector.reset();
        backdrop.reset();
        std::filesystem::remove_all(directory);
        MainWindowPicture::TearDown();
    }

    Shared<gui::Rectangle> backdrop;
    std::filesystem::path directory;
    uniqptr<gui::FileSelectorWindow> selector;
    uniqptr<dialogs::PopupCalendar> calendar;
    uniqptr<dialogs::PopupSelectResolution> resolution;
    uniqptr<dialogs::PopupSelectFlag> flags;
};

TEST_F(FileSelectionPicture, SelectorCalendarFlagsAndResolution) {
    gui::FileSelectorParams params;
    params.title = "Import media";
    params.multiSelect = true;
    params.startDirectory = directory.string();
    selector = std::make_unique<gui::FileSelectorWindow>(gui::FileSelectorServices{}, *root, std::move(params),
                                                         [](std::vector<std::string>) {});
    for (const auto& entry : selector->entries())
        if (entry->name == "Highlights.mp4") selector->onEntryClick(*entry);

    calendar = std::make_unique<dialogs::PopupCalendar>(
        *root, dialogs::PopupCalendar::Params{.date = Date{2024, 2, 29}, .onDate = [](Date) {}, .today = {}});

    resolution = std::make_unique<dialogs::PopupSelectResolution>(
        *root, dialogs::PopupSelectResolution::Params{1920, 1080, [](u32, u32) {}});

    flags = std::make_unique<dialogs::PopupSelectFlag>(*root, [](const std::string&) {});

    // Windows centre themselves at their first layout; then they go where the picture wants them.
    render(1);
    selector->window()->setRect({20, 20}, {720, 420});
    calendar->window()->setPosition({780, 30});
    resolution->window()->setPosition({1080, 30});
    flags->window()->setRect({20, 530}, {1360, 270});
    const Pixels pixels = render(30);
    pixels.savePng("file_selection.png");

    // Directories first, in folded name order; the selected cell in the accent colour.
    std::vector<std::string> names;
    for (const auto& entry : selector->entries()) names.push_back(entry->name);
    EXPECT_EQ(names, (std::vector<std::string>{".cache", "clips", "exports", "Matches", "final.mp4",
                                               "Highlights.mp4", "notes.txt", "tags.xml", "z_report.pdf"}));
    EXPECT_EQ(selector->summaryText().getText(), "Highlights.mp4");
    const gui::FileSelectorEntry& selected = *selector->entries()[5];
    const Vec2f probe = selected.cell->cachedPosition + Vec2f{4, 30};
    const guitest::Rgba colour = pixels.at(static_cast<int>(probe.x), static_cast<int>(probe.y));
    const Vec4f accent = selector->selectedColor();
    EXPECT_NEAR(colour.r, accent.x * 255, 6);
    EXPECT_NEAR(colour.g, accent.y * 255, 6);
    EXPECT_NEAR(colour.b, accent.z * 255, 6);
}

}  // namespace
