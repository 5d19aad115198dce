// The new-project wizard in a program: the home screen when "enter_wizard_by_default" is on, its
// window size, which create-step controls each project kind shows, new player layouts and
// drawings named and opened, the preferences button's general tab, the close button's way to the
// media list, and posted steps that are dropped once the wizard is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/categories/category_args.h"
#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/pickers/select_media_dialog.h"
#include "app/categories/category_registry.h"
#include "app/preferences_window.h"
#include "app/program.h"
#include "app_test_support.h"
#include "categories/media_list/registration.h"
#include "categories/wizard/registration.h"
#include "categories/wizard/wizard.h"
#include "categories/wizard/wizard_private.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "workspace/media/assembling.h"
#include "workspace/media/dynamic_drawing.h"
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

    // A second of a small test picture, saved as a file media.
    Shared<media::File> addVideo(const std::string& name) {
        const std::string path = test_media::generate(
            {"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=1", "-pix_fmt", "yuv420p", "-c:v", "mpeg4",
             "-f", "mp4"},
            "mp4");
        Shared<media::File> file = workspace::createFileMedia(ws(), {}, false);
        EXPECT_TRUE(file->setPath(path));
        file->setName(name);
        WatcherMaster scope;
        EXPECT_TRUE(run(workspace::mediaSave(ws(), scope, file, {})).ok());
        return file;
    }
    void save(const Shared<media::Media>& media) {
        WatcherMaster scope;
        EXPECT_TRUE(run(workspace::mediaSave(ws(), scope, media, {})).ok());
    }
    // The text of every notification over the program's window.
    std::vector<std::string> notifications() {
        std::vector<std::string> texts;
        std::function<void(gui::Widget&)> find = [&](gui::Widget& w) {
            if (auto* note = dynamic_cast<gui::Notification*>(&w); note && note->messageText())
                texts.push_back(note->messageText()->getText());
            for (const Shared<gui::Widget>& child : w.children) find(*child);
        };
        find(*program->guiRoot());
        return texts;
    }
};

TEST_F(WizardCategory, APickedVideoShowsItsPopupAndAPickedProjectOpensItsEditor) {
    Shared<media::File> video = addVideo("Match");
    Shared<media::Assembling> montage = workspace::createAssemblingMedia(ws(), {});
    montage->setName("Highlights");
    save(montage);
    Shared<media::DynamicDrawing> drawing = workspace::createDynamicDrawingMedia(ws(), {}, video);
    ASSERT_TRUE(drawing);
    save(drawing);

    // The clips list: the card's popup of the file, and the wizard stays.
    category::Wizard::P& clips = wizard();
    clips.showClips();
    std::vector<MediaID> previewed;
    clips.listCard->pimpl().organise.hooks.openPreviewPopup = [&](const Shared<media::Media>& media,
                                                                  const Shared<clip::Clip>& clip) {
        EXPECT_TRUE(clip);
        previewed.push_back(media->id());
    };
    clips.listCard->pimpl().onMediaSelect.invoke(video->id());
    ASSERT_TRUE(pumpUntil([&] { return !previewed.empty(); }));
    EXPECT_EQ(previewed, std::vector<MediaID>{video->id()});
    clips.listCard->pimpl().onMediaSelect.invoke(MediaID{987654});
    pump();
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::wizard) << "a file or a missing row opens nothing";

    // The recent projects: each project in the category that edits it.
    struct Case {
        MediaID id;
        app::CategoryType category;
    };
    const Case cases[] = {
        {montage->id(), app::CategoryType::assembling},
        {drawing->id(), app::CategoryType::dynamicDrawingMultiFrame},
    };
    for (const Case& c : cases) {
        program->openHome();
        wizard().listCard->pimpl().onMediaSelect.invoke(c.id);
        ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() == c.category; }))
            << app::categoryName(c.category);
    }
    const auto* args = std::any_cast<app::DynamicDrawingOpenArgs>(&program->categoryArgs());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->mediaId, Optional<MediaID>(drawing->id()));
}

// What a user does to tag a video imported earlier: a new project, the tagging kind, "use an
// imported video", the video in the dialog's list.
TEST_F(WizardCategory, AnImportedVideoChosenInTheDialogOpensInTheChosenKind) {
    Shared<media::File> video = addVideo("Match");

    category::Wizard::P& p = wizard();
    p.showStepCreateProject();
    p.selectProjectType("tagging");
    ASSERT_TRUE(p.butUseImported->visible);
    p.butUseImported->click();
    ASSERT_TRUE(pumpUntil([&] { return p.selectDialog && p.selectDialog->card(); }));
    CardMediaList& card = *p.selectDialog->card();
    const CardMediaListParams& offered = card.pimpl().model.params();
    EXPECT_EQ(offered.mediaTypes, (std::vector<int>{1, 2})) << "files and cuts";
    EXPECT_EQ(offered.fileTypes, std::vector<u8>{static_cast<u8>(media::FileType::video)}) << "videos only";
    EXPECT_TRUE(offered.compact) << "the picker's card";

    // A media gone meanwhile: its load error is shown, the wizard keeps the chosen kind.
    card.pimpl().onMediaSelect.invoke(MediaID{987654});
    ASSERT_TRUE(pumpUntil([&] { return !notifications().empty(); }));
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::wizard);
    EXPECT_FALSE(p.selectDialog) << "the dialog closes after a pick";
    EXPECT_TRUE(p.typeSelected && p.butUseImported->visible);

    p.butUseImported->click();
    ASSERT_TRUE(pumpUntil([&] { return p.selectDialog && p.selectDialog->card(); }));
    p.selectDialog->card()->pimpl().onMediaSelect.invoke(video->id());
    ASSERT_TRUE(pumpUntil([&] { return program->currentCategoryType() == app::CategoryType::tagging; }));
    const auto* args = std::any_cast<app::TaggingArgs>(&program->categoryArgs());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->media, Optional<MediaID>(video->id()));
}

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
