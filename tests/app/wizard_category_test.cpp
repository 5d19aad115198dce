// The new-project wizard in a program: the home screen when "enter_wizard_by_default" is on, its
// window size, which create-step controls each project kind shows, new player layouts and
// drawings named and opened, the preferences button's general tab, the close button's way to the
// media list, and posted steps that are dropped once the wizard is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "app/preferences_window.h"
#include "app/program.h"
#include "app_test_support.h"
#include "categories/media_list/registration.h"
#include "categories/wizard/registration.h"
#include "categories/wizard/wizard.h"
#include "categories/wizard/wizard_private.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "workspace/media/file.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace {

TEST(WizardWindow, EachAxisIsLimitedOnItsOwn) {
    struct Case {
        Vec2f top;
        Vec2f window;
    };
    const Case cases[] = {
        {{1000, 700}, {820, 520}},
        {{1920, 1080}, {1100, 800}},
        {{1920, 700}, {1100, 520}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(category::wizardWindowSize(c.top), c.window) << c.top.x << " x " << c.top.y;
    }
}

class WizardCategory : public apptest::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        categories::wizard::registerCategories();
        categories::media_list::registerCategories();
        startProgram();
        run(program->openWorkspace(makeWorkspaceDir("ws"), workspace::InitSettings{true, false, true}));
        ASSERT_NE(program->workspace(), nullptr);
        program->settings().enter_wizard_by_default = true;
        program->openHome();
        ASSERT_EQ(program->currentCategoryType(), app::CategoryType::wizard);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        app::unregisterCategory(app::CategoryType::wizard);
        app::unregisterCategory(app::CategoryType::mediaList);
    }

    Workspace& ws() { return *program->workspace(); }
    category::Wizard::P& wizard() {
        auto* shown = dynamic_cast<category::Wizard*>(program->currentCategory());
        EXPECT_NE(shown, nullptr);
        return shown->p();
    }

    std::string translate(const char* key) { return ws().host().translate(key); }
};

TEST_F(WizardCategory, TheCreateStepShowsWhatTheChosenKindNeeds) {
    category::Wizard::P& p = wizard();
    Shared<gui::Window> window = p.window.lock();
    ASSERT_TRUE(window);
    EXPECT_NE(window->titleText()->getText().find(std::string(ws().name())), std::string::npos);

    p.showStepCreateProject();
    auto shows = [&] {
        return std::pair{p.ebName->visible && p.textName->visible && p.butCreate->visible,
                         p.butImportNewFile->visible && p.butUseImported->visible && p.butImportCloud->visible};
    };
    EXPECT_EQ(shows(), std::pair(false, false)) << "nothing below the dropdown before a kind is chosen";

    struct Case {
        const char* kind;
        bool nameRow;
        bool sources;
        std::string name;
    };
    const Case cases[] = {
        {"montage", true, false, translate("MONTAGE")},
        {"tagging", false, true, translate("MONTAGE")},
        {"player_layout", true, false, translate("PLAYER_LAYOUT.TITLE")},
        {"dynamic_drawing_single_frame", false, true, translate("PLAYER_LAYOUT.TITLE")},
        {"tactical_board", true, false, translate("BOTTOM_BAR.CATEGORY_CELL.TACTICAL_BOARD")},
        {"no_such_kind", true, false, translate("BOTTOM_BAR.CATEGORY_CELL.TACTICAL_BOARD")},
    };
    for (const Case& c : cases) {
        p.selectProjectType(c.kind);
        EXPECT_EQ(shows(), std::pair(c.nameRow, c.sources)) << c.kind;
        EXPECT_EQ(p.ebName->getText(), c.name) << c.kind;
    }

    p.ebName->setText("", true);
    pump();
    EXPECT_FALSE(p.butCreate->isEnabled()) << "an empty name disables the button";
    p.ebName->setText("A", true);
    pump();
    EXPECT_TRUE(p.butCreate->isEnabled());
}

TEST_F(WizardCategory, APlayerLayoutIsCreatedNamedAndOpened) {
    category::Wizard::P& p = wizard();
    p.showStepCreateProject();
    p.selectProjectType("player_layout");
    p.ebName->setText("Formation 4-4-2", true);
    p.butCreate->click();
    ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() == app::CategoryType::playerLayout; }));
    const auto* args = std::any_cast<app::MediaCategoryArgs>(&program->categoryArgs());
    ASSERT_NE(args, nullptr);
    ASSERT_TRUE(pumpUntil([&] {
        MediaDescription row;
        return workspace::mediaGetDescription(ws(), MediaID{args->mediaId}, row) && row.name == "Formation 4-4-2";
    }));
    MediaDescription row;
    ASSERT_TRUE(workspace::mediaGetDescription(ws(), MediaID{args->mediaId}, row));
    EXPECT_EQ(row.type, media::Type::player_layout);
}

TEST_F(WizardCategory, ADrawingOfAVideoIsNamedAfterItAndMadeUnique) {
    Shared<media::File> video = workspace::createFileMedia(ws(), {}, false);
    video->setName("Match");
    workspace::mediaSaveInBackground(ws(), video);
    const std::string expected = "Match - " + translate("BOTTOM_BAR.CATEGORY_CELL.DYNAMIC_DRAWING");

    for (const std::string& name : {expected, expected + " (1)"}) {
        program->openHome();
        category::Wizard::P& p = wizard();
        p.showStepCreateProject();
        p.selectProjectType("dynamic_drawing_single_frame");
        p.openWithMedia(video);
        ASSERT_EQ(program->currentCategoryType(), app::CategoryType::dynamicDrawingSingleFrame);
        const auto* args = std::any_cast<app::MediaCategoryArgs>(&program->categoryArgs());
        ASSERT_NE(args, nullptr);
        ASSERT_TRUE(pumpUntil([&] {
            MediaDescription row;
            return workspace::mediaGetDescription(ws(), MediaID{args->mediaId}, row) && row.name == name;
        })) << name;
    }
}

TEST_F(WizardCategory, TheCloseButtonGoesToTheMediaListAndPostedStepsDieWithTheWizard) {
    // A second wizard beside the program's, gone before the queue runs.
    {
        int ran = 0;
        auto panel = gui::makeChild<gui::Empty>(*program->categoryPanel());
        {
            category::Wizard extra(*program, ws(), *panel);
            extra.p().post([&] { ++ran; });
        }
        pump();
        EXPECT_EQ(ran, 0) << "a step posted by a wizard that is gone";
        panel->removeFromParent();
    }
    Shared<gui::Window> window = wizard().window.lock();
    ASSERT_TRUE(window && window->closeButton());
    window->closeButton()->click();
    ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() == app::CategoryType::mediaList; }));
}

TEST_F(WizardCategory, ThePreferencesButtonOpensTheGeneralTabOverTheWizard) {
    struct Opened : app::PreferencesWindow {};
    std::vector<i32> tabs;
    app::registerPreferencesWindow([&](app::Program&, i32 tab, uniqptr<app::PreferencesWindow>& slot) {
        tabs.push_back(tab);
        slot = std::make_unique<Opened>();
    });
    wizard().butSettings->click();
    const bool opened = pumpUntil([&] { return !tabs.empty(); });
    program->closePreferences();
    app::registerPreferencesWindow({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(tabs, std::vector<i32>{0});
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::wizard) << "the wizard stays beneath";
}

}  // namespace
