#pragma once
// The table exchange windows on a headless root with fonts, the theme colours the XLSX formats
// read, the two layouts of the built archive, and a fake zenity on PATH that answers the
// desktop's save and open dialogs. The test drives the program's frames itself.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "gui/file_selector/file_selector_test_support.h"
#include "gui/popups/notification.h"
#include "gui/widgets/text.h"

namespace table_exchange_test {

// The theme the XLSX checks expect (check_xlsx_tables.py).
inline constexpr const char* Theme =
    R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
        "background_dark": "#15171c", "background_black": "#000000", "black": "#000000",
        "text_shadow": "#00000080", "selection": "#2f6db5", "placeholder": "#808080",
        "background_light": "#50545c", "light": "#dcdcdc", "text_transparent": "#ffffff20",
        "red": "#ff0000", "green": "#00ff00", "red_semitransparent": "#ff000080"})";

using Rows = std::vector<std::vector<std::string>>;

inline TableCell textCell(std::string value) { return TableCell{std::move(value)}; }
inline const TableCell EmptyCell{std::monostate{}};

// The texts of the rows; a cell of another kind fails the test.
inline Rows textRows(const TableData& table) {
    Rows rows;
    for (const std::vector<TableCell>& row : table.rows) {
        std::vector<std::string>& out = rows.emplace_back();
        for (const TableCell& cell : row) {
            EXPECT_EQ(cellKind(cell), TableCellKind::text);
            if (const std::string* value = std::get_if<std::string>(&cell)) out.push_back(*value);
        }
    }
    return rows;
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowFixture : public gui_test::FileSelectorFixture {
protected:
    void SetUp() override {
        gui_test::FileSelectorFixture::SetUp();
        resources["gui/color_themes/default.json"] = Theme;
        root->loadTheme();
        shipLayout("layouts/csv_exporter.xml");
        shipLayout("layouts/csv_importer.xml");
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        ::setenv("PATH", tools.path().c_str(), 1);
    }

    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        gui_test::FileSelectorFixture::TearDown();
    }

    // The desktop's dialog tool: a script running `body` (with /bin and /usr/bin on its PATH).
    void fakeZenity(const std::string& body) {
        const std::string path = tools / "zenity";
        std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
    }

    // Runs the program's frames until the predicate holds (a minute at most).
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            tick();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // A few frames, for what is queued now and what that queues.
    void drain() { tick(4); }

    std::vector<std::string> notificationTexts() {
        std::vector<std::string> texts;
        if (Shared<gui::Widget> list = mainWindow().notificationList.lock())
            for (const auto& child : list->children)
                if (auto* toast = dynamic_cast<gui::Notification*>(child.get()))
                    texts.push_back(std::string(toast->messageText()->getText()));
        return texts;
    }

    gui_test::TempTree tools;
    gui_test::TempTree files;
    std::string savedPath;
};

}  // namespace table_exchange_test
