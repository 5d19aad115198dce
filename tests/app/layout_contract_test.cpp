// The layout contracts: every layout file of the archive the build packs loads headless without a
// single loader warning, and offers the widgets its screens fetch (id and kind), as the screens
// declare them beside their code and register them (gui::registerToolkitLayoutContracts,
// app::registerLayoutContracts). A shipped file that no screen names is held to the empty contract.

#include <gtest/gtest.h>

#include <set>

#include "app/layout_contracts.h"
#include "assembling/registration.h"
#include "dynamic_drawing/registration.h"
#include "cards/entity_edit/entity_editor.h"
#include "cards/video_player/player_layout_contracts.h"
#include "categories/tagging/tagging_layout_contracts.h"
#include "categories/actions/actions_layout_contracts.h"
#include "categories/clip_cutting/clip_cutting_layout_contracts.h"
#include "categories/catalog/catalog_layout_contracts.h"
#include "categories/cloud/cloud_layout_contracts.h"
#include "categories/players_and_teams/players_and_teams_layout_contracts.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "categories/welcome/welcome_layout_contract.h"
#include "cards/preferences/preferences_layout_contracts.h"
#include "cards/media_list/card_media_list.h"
#include "cards/pickers/pickers_layout_contracts.h"
#include "cards/frame_selector/frame_selector.h"
#include "cards/name_builder/name_builder_popup.h"
#include "cards/pitch_creator/pitch_tool_layout_contracts.h"
#include "categories/wizard/wizard.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/layout_test_support.h"
#include "support/layout_contract_check.h"
#include "support/test_paths.h"
#include "util/programdata/program_data.h"
#include "util/text/font.h"
#include "util/text/font_library.h"
#include "visual/visual_layout_contracts.h"

namespace {

gui::LayoutContracts programContracts() {
    gui::LayoutContracts contracts;
    gui::registerToolkitLayoutContracts(contracts);
    app::registerLayoutContracts(contracts);
    registerPlayerLayoutContracts(contracts);
    categories::tagging::registerTaggingLayoutContracts(contracts);
    categories::coding_board::registerCodingBoardLayoutContracts(contracts);
    registerEntityEditLayoutContracts(contracts);
    category::registerWelcomeLayoutContracts(contracts);
    registerPreferencesLayoutContracts(contracts);
    registerMediaListLayoutContracts(contracts);
    registerPickersLayoutContracts(contracts);
    category::registerActionsLayoutContracts(contracts);
    category::registerClipCuttingLayoutContracts(contracts);
    category::registerCatalogLayoutContracts(contracts);
    categories::cloud::registerCloudLayoutContracts(contracts);
    category::registerPlayersAndTeamsLayoutContracts(contracts);
    category::registerWizardLayoutContracts(contracts);
    contracts.add(frameSelectorLayoutContract());
    contracts.add(nameBuilderLayoutContract());
    registerPitchToolLayoutContracts(contracts);
    visual::registerVisualLayoutContracts(contracts);
    assembling::registerLayoutContracts(contracts);
    // The drawing's panels.
    dynamic_drawing::registerLayoutContracts(contracts);
    return contracts;
}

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
    // Every shipped file, whether a screen names it or not (the empty contract).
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
    const gui::LayoutContracts contracts = programContracts();
    ASSERT_FALSE(contracts.all().empty());
    const std::set<std::string> shipped(layouts.begin(), layouts.end());
    for (const gui::LayoutContract& contract : contracts.all()) {
        EXPECT_TRUE(shipped.contains(contract.file)) << contract.file << ": a contract for a layout the program does not ship";
        container->clearChildren();
        gui::XmlLayout layout = loadFile(contract.file);
        for (const gui::LayoutContractElement& element : contract.elements) {
            EXPECT_NE(layout.getElement(element.id, element.kind), nullptr)
                << contract.file << ": no " << gui::widgetTypeName(element.kind) << " with id " << element.id;
        }
    }
}

// The check every test of this binary runs under: a fetch outside the contract fails the test.
TEST(LayoutContractCheck, FetchesOutsideTheContractAreViolations) {
    gui::LayoutContracts contracts;
    contracts.add({"layouts/news.xml", {{"but_prev", gui::WidgetType::Button}}});
    contracts.add({"layouts/news.xml", {{"but_next", gui::WidgetType::Button}}});

    using test_support::contractViolation;
    EXPECT_EQ(contractViolation(contracts, "layouts/news.xml", "but_next", gui::WidgetType::Button), std::nullopt);
    EXPECT_EQ(contractViolation(contracts, "layouts/news.xml", "but_prev", std::nullopt), std::nullopt);
    EXPECT_EQ(contractViolation(contracts, "layouts/news.xml", "but_prev", gui::WidgetType::Text),
              "layouts/news.xml: fetched text \"but_prev\", which its layout contract does not declare");
    EXPECT_EQ(contractViolation(contracts, "layouts/news.xml", "content_parent", std::nullopt),
              "layouts/news.xml: fetched \"content_parent\", which its layout contract does not declare");
    // A shipped layout nobody declared, and a file the program does not ship (tests' own).
    EXPECT_EQ(contractViolation(contracts, "layouts/main.xml", "flow_top_bar", gui::WidgetType::Flow),
              "layouts/main.xml: fetched flow \"flow_top_bar\", but no layout contract names this file");
    EXPECT_EQ(contractViolation(contracts, "layouts/made_up.xml", "x", std::nullopt), std::nullopt);
}

}  // namespace
