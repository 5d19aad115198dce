// The media pickers over the main window: the select-media dialog in both modes, the
// target-directory dialog, the destination menu and the media icon picker, with the
// pictures of the directory mode and of the icon picker.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/pickers/destination_directory_picker.h"
#include "cards/pickers/media_dir_creator_dialog.h"
#include "cards/pickers/media_icon_picker.h"
#include "cards/pickers/select_media_dialog.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widget_handle.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "workspace/media/directory.h"
#include "workspace/media_metadata.h"
#include "workspace/workspace_test_support.h"

namespace {

class PickerHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    gui::Widget* programTopWidget() override { return top; }
    Shared<workspace::TopPanelToolbox> addTopPanelToolbox(int side, int order) override {
        ++toolboxesAsked;
        return FakeHost::addTopPanelToolbox(side, order);
    }
    Settings settings;
    gui::Widget* top = nullptr;
    int toolboxesAsked = 0;
};

template <class T>
void collectWidgets(gui::Widget& widget, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(&widget)) out.push_back(typed);
    for (const auto& child : widget.children) collectWidgets(*child, out);
}

class PickersTest : public guitest::MainWindowPicture {
protected:
    PickersTest() : MainWindowPicture(900, 600) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host.top = root.get();
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {900, 600});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }
    void TearDown() override {
        dialog.reset();
        creator.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    MediaID insert(const std::string& name) {
        SQLite::Database db(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(
            db, "INSERT INTO media (name, type, m_file_type, dir_id, data) VALUES (?, 'file', 'video', 0, '{}')");
        statement.bind(1, name);
        statement.exec();
        return MediaID{db.getLastInsertRowid()};
    }

    // The window's queue (clicks, closes and deferred closes), the runner and a frame.
    void runQueues() {
        for (int i = 0; i < 3; ++i) {
            gui::runQueue(*root->getPhysicalWindow()->eventQueue());
            ws->taskRunner()->poll();
            render(1);
        }
    }

    void press(gui::Button& button) {
        button.click();
        runQueues();
    }

    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        collectWidgets(*root, out);
        return out;
    }

    std::string titleKey(gui::Window* window) {
        if (!window || !window->titleText()) return {};
        bool key = false;
        std::string text = window->titleText()->getText(&key);
        return key ? text : "(literal) " + text;
    }

    ws_test::TempDir dir;
    PickerHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<SelectMediaDialog> dialog;
    uniqptr<MediaDirCreatorDialog> creator;
};

TEST_F(PickersTest, MediaModeSelectsThenClosesAndAnOwnerMayDeleteTheDialogInItsCallback) {
    const MediaID clip = insert("clip");
    std::vector<std::string> calls;
    dialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = root,
        .workspace = *ws,
        .listParams = {},
        .onClose =
            [&] {
                calls.push_back("close");
                dialog.reset();
            },
        .autoSize = false,
    });
    dialog->open([&](MediaID id) { calls.push_back("select " + std::to_string(id.value)); });
    EXPECT_EQ(host.toolboxesAsked, 0) << "the screen beneath keeps the top panel's buttons; the dialog adds none";
    Weak<gui::Widget> window = dialog->window()->shared_from_this();
    EXPECT_EQ(titleKey(dialog->window()), "ACTIONS.SELECT_MEDIA");
    EXPECT_EQ(dialog->window()->dimensions, (Vec2f{500.0f, 400.0f}));
    dialog->card()->pimpl().onMediaSelect.invoke(clip);
    EXPECT_EQ(calls, std::vector<std::string>{"select 1"}) << "the close waits for the window's queue";
    runQueues();
    EXPECT_EQ(calls, (std::vector<std::string>{"select 1", "close"}));
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(window.expired());

    // Deleted by its owner inside onSelect: the close is never queued, nothing runs afterwards.
    calls.clear();
    dialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{
        .parent = root, .workspace = *ws, .onClose = [&] { calls.push_back("close"); }});
    dialog->open([&](MediaID) {
        calls.push_back("select");
        dialog.reset();
    });
    dialog->card()->pimpl().onMediaSelect.invoke(clip);
    runQueues();
    EXPECT_EQ(calls, std::vector<std::string>{"select"});

    // Two picks queue two closes; the second finds the dialog gone.
    calls.clear();
    dialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{.parent = root,
                                                                    .workspace = *ws,
                                                                    .onClose =
                                                                        [&] {
                                                                            calls.push_back("close");
                                                                            dialog.reset();
                                                                        }});
    dialog->open([&](MediaID) { calls.push_back("select"); });
    CardMediaListPimpl& card = dialog->card()->pimpl();
    card.onMediaSelect.invoke(clip);
    card.onMediaSelect.invoke(clip);
    runQueues();
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "select", "close"}));
}

TEST_F(PickersTest, DirectoryModeConfirmsTheShownDirectoryAndANewOne) {
    Shared<media::Directory> season = ws->rootDirectory()->addChild();
    season->setName("Season");
    insert("clip");
    std::vector<Shared<media::Directory>> confirmed;
    int closes = 0;
    auto openDialog = [&] {
        dialog = std::make_unique<SelectMediaDialog>(SelectDialogParams{.parent = root,
                                                                        .workspace = *ws,
                                                                        .onClose =
                                                                            [&] {
                                                                                ++closes;
                                                                                dialog.reset();
                                                                            }});
        dialog->openDirectoryMode([&](Shared<media::Directory> directory) { confirmed.push_back(directory); });
        runQueues();
    };
    openDialog();
    EXPECT_EQ(titleKey(dialog->window()), "FILE_SELECTOR.OPEN_DIRECTORY");
    EXPECT_EQ(host.toolboxesAsked, 0);
    EXPECT_TRUE(dialog->card()->listedMediaIds().empty()) << "directories only";
    dialog->window()->center();
    render(4);
    guitest::Pixels pixels = render(1);
    pixels.savePng("select_media_dialog.png");
    press(*dialog->confirmButton());
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], ws->rootDirectory());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog);

    // A new directory is entered, so confirming hands it over.
    openDialog();
    press(*dialog->newDirectoryButton());
    Shared<dialogs::PopupEditBox> popup = dialog->card()->pimpl().directoryNamePopup;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->editBox()->getText(), "New directory");
    popup->finish("Drills");
    popup.reset();
    runQueues();
    press(*dialog->confirmButton());
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(confirmed[1]->name(), "Drills");
    EXPECT_EQ(confirmed[1]->parent().lock(), ws->rootDirectory());

    // Cancel and the close control finish without a confirmation.
    openDialog();
    press(*dialog->cancelButton());
    EXPECT_EQ(closes, 3);
    openDialog();
    dialog->window()->closeButton()->click();
    runQueues();
    EXPECT_EQ(closes, 4);
    EXPECT_EQ(confirmed.size(), 2u);
}

TEST_F(PickersTest, TargetDirectoryDialogShowsTheRootAsSlashConfirmsAndKeepsOneChooser) {
    std::vector<std::string> calls;
    ws->setCurrentDirectory(ws->rootDirectory());
    auto make = [&](Func<void(Shared<media::Directory>)> onConfirm) {
        creator = std::make_unique<MediaDirCreatorDialog>(*root, *ws, [&] { calls.push_back("close"); },
                                                          std::move(onConfirm));
    };
    make([&](Shared<media::Directory> directory) { calls.push_back(directory == ws->rootDirectory() ? "root" : "?"); });
    EXPECT_EQ(creator->targetText()->getText(), "/");
    EXPECT_EQ(titleKey(creator->window()), "MEDIA_LIST.TARGET_DIRECTORY");
    EXPECT_TRUE(creator->window()->isModal());
    press(creator->confirmButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"root", "close"}));

    // Two changes leave one chooser; its confirmation replaces the target and its name.
    Shared<media::Directory> season = ws->rootDirectory()->addChild();
    season->setName("Season");
    calls.clear();
    make([&](Shared<media::Directory> directory) { calls.push_back(directory->name()); });
    press(creator->changeButton());
    Weak<gui::Widget> first = creator->chooser()->window()->shared_from_this();
    press(creator->changeButton());
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(creator->chooser());
    creator->chooser()->card()->pimpl().setCurrentDirectory(season);
    press(*creator->chooser()->confirmButton());
    EXPECT_FALSE(creator->chooser()) << "the chooser closed itself";
    EXPECT_EQ(creator->targetText()->getText(), "Season");
    // An owner that deletes the dialog in onConfirm gets no onClose.
    make([&](Shared<media::Directory> directory) {
        calls.push_back(directory->name());
        creator.reset();
    });
    creator->setTargetDirectory(season);
    press(creator->confirmButton());
    EXPECT_EQ(calls, std::vector<std::string>{"Season"});
}

TEST_F(PickersTest, DestinationMenuNamesANewDirectoryOrOpensTheTargetDialog) {
    WatcherMaster watchers;
    gui::WidgetHandle menuHandle;
    uniqptr<dialogs::PopupEditBox> namePopup;
    uniqptr<MediaDirCreatorDialog> dialogSlot;
    std::vector<Shared<media::Directory>> chosen;
    ws->setCurrentDirectory(ws->rootDirectory());
    auto request = [&](i32 mode) {
        gui::DestinationDirectoryRequest r;
        r.watchers = &watchers;
        r.workspace = ws.get();
        r.menuHandle = &menuHandle;
        r.namePopupSlot = &namePopup;
        r.dialogSlot = &dialogSlot;
        r.parent = backdrop.get();
        r.mode = mode;
        r.defaultName = "Actions";
        r.nameTitleKey = "MEDIA_LIST.ENTER_DIRECTORY_NAME";
        r.onChosen = [&](Shared<media::Directory> directory) { chosen.push_back(directory); };
        return r;
    };
    auto menu = [&] { return static_cast<gui::ContextMenu*>(menuHandle.lock().get()); };
    // A choice closes the menu: the row is found first, then pressed.
    auto choose = [&](u32 id) {
        gui::Button* row = nullptr;
        for (const auto& entry : menu()->entries())
            if (entry.id == id) row = entry.button;
        ASSERT_NE(row, nullptr);
        press(*row);
    };
    gui::openDestinationDirectoryPicker(request(1));
    runQueues();
    ASSERT_TRUE(menu());
    std::vector<u32> ids;
    for (const auto& entry : menu()->entries())
        if (!entry.separator) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<u32>{1, 2, 3}));
    EXPECT_FALSE(menu()->entries()[0].button->isEnabled()) << "the title row";
    choose(gui::DestinationMenuNewDirectory);
    ASSERT_TRUE(namePopup);
    EXPECT_EQ(namePopup->editBox()->getText(), "Actions");
    namePopup->finish("Corners");
    runQueues();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->name(), "Corners");
    EXPECT_EQ(chosen[0]->parent().lock(), ws->rootDirectory());
    EXPECT_FALSE(namePopup) << "released after it closed";

    gui::openDestinationDirectoryPicker(request(0));
    runQueues();
    choose(gui::DestinationMenuExistingDirectory);
    ASSERT_TRUE(dialogSlot);
    dialogSlot->setTargetDirectory(chosen[0]);
    press(dialogSlot->confirmButton());
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[1], chosen[0]);
    EXPECT_FALSE(dialogSlot);

    // Once the caller's scope has gone, a choice does nothing.
    gui::openDestinationDirectoryPicker(request(2));
    runQueues();
    watchers.cancelAll();
    choose(gui::DestinationMenuNewDirectory);
    EXPECT_FALSE(namePopup);
}

TEST(MediaIconToggle, OnAppendsOnceOffRemovesAndCaseCounts) {
    struct Case {
        std::vector<std::string> icons;
        const char* name;
        bool on;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"star"}, "logo", true, {"star", "logo"}},
        {{"star", "logo", "rugby"}, "logo", false, {"star", "rugby"}},
        {{"star"}, "rugby", false, {"star"}},
        {{"star", "logo"}, "star", true, {"star", "logo"}},
        {{"star"}, "Star", false, {"star"}},
    };
    for (const Case& c : cases) {
        MediaIconPicker picker(nullptr);
        for (const std::string& name : c.icons) picker.onIconToggled(name, true);
        picker.onIconToggled(c.name, c.on);
        EXPECT_EQ(picker.icons(), c.expected) << c.name;
    }
}

TEST_F(PickersTest, IconPickerStoresTheTickedIconsInOrderWhenItCloses) {
    const MediaID clip = insert("clip");
    const MediaID other = insert("other");
    MediaIconPicker picker(ws.get());
    int closed = 0;
    auto rows = [&](MediaID id) {
        std::vector<std::string> names;
        for (const auto& row : workspace::mediaMetadataGet(*ws, id, "icon")) names.push_back(row.value);
        return names;
    };
    auto box = [&](std::size_t index) { return all<gui::CheckBox>().at(index); };
    picker.open(*root, clip, [&] { ++closed; });
    runQueues();
    ASSERT_EQ(all<gui::CheckBox>().size(), 15u);
    EXPECT_EQ(titleKey(picker.window()), "PLAYER_LAYOUT.ADD.ICON");
    box(5)->setState(true, true);   // star
    box(9)->setState(true, true);   // football
    box(2)->setState(true, true);   // heart
    box(2)->setState(false, true);
    runQueues();
    picker.window()->center();
    render(3);
    guitest::Pixels pixels = render(1);
    pixels.savePng("media_icon_picker.png");
    picker.window()->closeButton()->click();
    runQueues();
    EXPECT_EQ(rows(clip), (std::vector<std::string>{"star", "football"}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(picker.window());

    // Reopened, the stored icons are ticked; unticking them all leaves no row.
    picker.open(*root, clip, [&] { ++closed; });
    runQueues();
    EXPECT_TRUE(box(5)->getState());
    EXPECT_TRUE(box(9)->getState());
    box(5)->setState(false, true);
    box(9)->setState(false, true);
    runQueues();
    // Opening for another media closes this one without saving it.
    picker.open(*root, other, [&] { ++closed; });
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(rows(clip), (std::vector<std::string>{"star", "football"}));
    picker.onIconToggled("star", true);
    picker.window()->closeButton()->click();
    runQueues();
    EXPECT_EQ(rows(other), std::vector<std::string>{"star"});
    picker.open(*root, clip, [&] { ++closed; });
    picker.onIconToggled("star", false);
    picker.onIconToggled("football", false);
    picker.window()->closeButton()->click();
    runQueues();
    EXPECT_TRUE(rows(clip).empty());
}

}  // namespace
