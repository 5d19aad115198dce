#pragma once
// A headless root with fonts and the selector's theme colours, and temporary directory trees.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/menus/menu_test_support.h"
#include "util/programdata/program_data_file.h"

namespace gui_test {

// A directory under the system's temporary directory, removed with everything in it.
class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-files-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& path() const { return root_; }
    std::string operator/(std::string_view name) const { return root_ + "/" + std::string(name); }

    std::string dir(std::string_view name) const {
        std::filesystem::create_directories(*this / name);
        return *this / name;
    }
    std::string file(std::string_view name, std::string_view content = "x") const {
        std::ofstream(*this / name) << content;
        return *this / name;
    }

private:
    std::string root_;
};

class FileSelectorFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
                "background_dark": "#15171c", "background_black": "#000000", "black": "#000000",
                "text_shadow": "#00000080", "selection": "#2f6db5", "placeholder": "#808080",
                "background_light": "#50545c", "text_transparent": "#ffffff20"})";
        root->loadTheme();
        nowUs = 10'000'000;
    }

    void pressEscape() { key(gui::KeyEscape); }

    // Serves a layout file of the packed archive to the headless root.
    void shipLayout(const std::string& path) {
        ProgramDataFile file;
        uniqdata<unsigned char> content = programDataReadFile(file, path);
        ASSERT_TRUE(content) << path;
        resources[path] = std::string(reinterpret_cast<const char*>(content.data()), content.size());
    }
};

}  // namespace gui_test
