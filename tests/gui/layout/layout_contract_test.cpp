// The layout contract: every layout file of the archive the build packs loads headless without a
// single loader warning, and offers the widgets its screen fetches (id and kind).
//
// A screen that loads a layout adds its file and the (id, kind) pairs it fetches to kContracts.

#include <gtest/gtest.h>

#include "layout_test_support.h"
#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "support/test_paths.h"

namespace {

using gui::WidgetType;

struct RequiredElement {
    const char* id;
    WidgetType kind;
};

struct ScreenContract {
    const char* path;
    std::vector<RequiredElement> elements;
};

const ScreenContract kContracts[] = {
    {"gui/color_selector.xml",
     {
         {"button_color", WidgetType::Button},
         {"button_ok", WidgetType::Button},
         {"editbox", WidgetType::EditBox},
         {"button_eyedropper", WidgetType::Button},
         {"color_palette_parent", WidgetType::Flow},
     }},
    {"layouts/card/processing_task.xml",
     {
         {"text_name", WidgetType::Text},
         {"text_status", WidgetType::Text},
         {"progress_bar", WidgetType::ProgressBar},
         {"but_stop_processing", WidgetType::Button},
         {"but_move_front", WidgetType::Button},
         {"but_hide_window", WidgetType::Button},
         {"flow_in_progress", WidgetType::Flow},
         {"but_open_result", WidgetType::Button},
         {"but_dismiss_error", WidgetType::Button},
     }},
    {"layouts/processing_manager.xml", {{"tasks", WidgetType::Flow}}},
    {"layouts/news.xml",
     {
         {"content_parent", WidgetType::Empty},
         {"but_prev", WidgetType::Button},
         {"but_next", WidgetType::Button},
     }},
    {"layouts/card/popup_calendar.xml",
     {
         {"dropdown_day", WidgetType::DropdownList},
         {"dropdown_month", WidgetType::DropdownList},
         {"dropdown_year", WidgetType::DropdownList},
     }},
    {"layouts/category/dynamic_drawing/popup_select_resolution.xml",
     {
         {"drag_width", WidgetType::Drag},
         {"drag_height", WidgetType::Drag},
         {"dropdown", WidgetType::DropdownList},
         {"but_confirm", WidgetType::Button},
     }},
    {"layouts/main.xml",
     {
         {"flow_top_bar", WidgetType::Flow},
         {"flow_menu_bar", WidgetType::Flow},
         {"but_language", WidgetType::Button},
         {"text_workspace_name", WidgetType::Text},
         {"right_corner", WidgetType::Flow},
         {"split_left_right", WidgetType::Split},
         {"split_settings", WidgetType::Split},
         {"split_top_bottom", WidgetType::Split},
         {"split_bottom_bar", WidgetType::Split},
         {"flow_settings", WidgetType::Flow},
         {"scroll_box_settings", WidgetType::ScrollBox},
     }},
    {"layouts/bottom_bar.xml",
     {
         {"rect_highlight", WidgetType::Rectangle},
         {"img_logo", WidgetType::Image},
         {"flow_categories", WidgetType::Flow},
         {"button_account", WidgetType::Button},
         {"text_account_name", WidgetType::Text},
         {"text_account_surname", WidgetType::Text},
         {"flow_connection", WidgetType::Flow},
         {"download_speed", WidgetType::Text},
         {"upload_speed", WidgetType::Text},
         {"rect_anim", WidgetType::Rectangle},
         {"rect_livestream_dot", WidgetType::Rectangle},
         {"img_download", WidgetType::Image},
         {"img_upload", WidgetType::Image},
         {"category_actions", WidgetType::Button},
         {"category_assembling", WidgetType::Button},
         {"category_static_drawing", WidgetType::Button},
         {"category_dynamic_drawing_single_frame", WidgetType::Button},
         {"category_dynamic_drawing_multi_frame", WidgetType::Button},
         {"category_cloud", WidgetType::Button},
         {"category_statistics", WidgetType::Button},
         {"category_livestream", WidgetType::Button},
         {"category_matches", WidgetType::Button},
         {"category_wizard", WidgetType::Button},
         {"category_media", WidgetType::Button},
         {"category_player_layout", WidgetType::Button},
         {"category_tactical_board", WidgetType::Button},
         {"category_players", WidgetType::Button},
         {"category_tagging", WidgetType::Button},
         {"category_catalog", WidgetType::Button},
         {"category_home", WidgetType::Button},
     }},
};

// The archive the build packs from resources/: what the program ships.
const char* const kArchive = test_paths::builtProgramdata();

std::string readEntry(const std::string& path) {
    ProgramDataFile file;
    uniqdata<unsigned char> content = programDataReadFile(file, path);
    return content ? std::string(reinterpret_cast<const char*>(content.data()), content.size()) : std::string();
}

bool isLayout(std::string_view path) {
    return (path.starts_with("layouts/") || path.starts_with("gui/")) && path.ends_with(".xml");
}

// What layouts may name besides other layouts: pictures and the theme. Fonts and sounds are
// left out (large, and read through their own classes).
bool isServed(std::string_view path) {
    return !path.starts_with("fonts/") && !path.starts_with("sounds/") && !path.starts_with("models/");
}

class LayoutContract : public gui_test::LayoutFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(ProgramData::initFromFile(kArchive)) << kArchive;
        gui_test::LayoutFixture::SetUp();
        for (const std::string& name : ProgramData::entryNames()) {
            if (isServed(name)) resources[name] = readEntry(name);
            if (isLayout(name)) layouts.push_back(name);
        }
        // The shipped theme, once there is one, in place of the tests' own.
        if (ProgramData::lookup("gui/color_themes/default.json")) root->loadTheme();

        fontLibrary = FontLibrary::create();
        regular.init(*fontLibrary, "fonts/NotoSans-Regular.ttf.gz", true, false, "regular");
        thick.init(*fontLibrary, "fonts/NotoSans-Bold.ttf.gz", true, false, "thick");
        Font* fonts[] = {&regular, &thick, nullptr};
        root->setFonts(fonts);
    }

    void TearDown() override {
        container.reset();
        root.reset();
        regular.unload();
        thick.unload();
    }

    std::vector<std::string> layouts;
    uniqptr<FontLibrary> fontLibrary;
    Font regular;
    Font thick;
};

TEST_F(LayoutContract, EveryShippedLayoutLoadsWithoutWarnings) {
    ASSERT_FALSE(layouts.empty()) << "no layouts in " << kArchive;
    for (const std::string& path : layouts) {
        container->clearChildren();
        try {
            loadFile(path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << path << ": " << error.what();
            continue;
        }
        for (const std::string& warning : warnings) ADD_FAILURE() << path << ": " << warning;
    }
}

TEST_F(LayoutContract, ScreensFindTheirElements) {
    for (const ScreenContract& contract : kContracts) {
        container->clearChildren();
        gui::XmlLayout layout = loadFile(contract.path);
        for (const RequiredElement& element : contract.elements) {
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr)
                << contract.path << ": no " << gui::widgetTypeName(element.kind) << " with id " << element.id;
        }
    }
}

}  // namespace
