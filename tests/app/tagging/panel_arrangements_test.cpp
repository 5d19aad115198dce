// The side panels' arrangements in a program (headless, on a workspace in a temporary directory):
// the layout document and its tolerant reading, the layout the manager remembers in the
// workspace, and the detached panel windows.

#include "tagging_category_support.h"

#include "categories/tagging/list_container_kinds.h"
#include "categories/tagging/list_container_manager.h"
#include "categories/tagging/top_menu_slots.h"
#include "cards/object_states/object_states_box.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/dialog_box.h"
#include "categories/statistics/input_data_live.h"
#include "categories/statistics/report_editor.h"
#include "workspace/reports.h"
#include "workspace/tags.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/json/array.h"
#include "util/json/object.h"
#include "util/json/text.h"
#include "workspace/object_states.h"
#include "support/ui_fonts.h"

namespace {

using categories::tagging::CodingBoardsListContainer;
using categories::tagging::ListContainer;
using categories::tagging::ListContainerLayout;
using categories::tagging::ListContainerManager;
using categories::tagging::ListContainerType;
using categories::tagging::TaggingEditorOptions;
using categories::tagging::TaggingEditorPimpl;

// A JSON object text as an object (an empty one when the text is not an object).
uniqptr<ojson::Object> arrangementDocument(std::string_view text) {
    ojson::ValuePtr value = ojson::parse(text);
    EXPECT_TRUE(value && value->is(ojson::Type::Object)) << text;
    auto out = std::make_unique<ojson::Object>();
    if (value && value->is(ojson::Type::Object)) out->assign(std::move(static_cast<ojson::Object&>(*value)));
    return out;
}

class PanelArrangements : public taggingtest::TaggingProgram {
protected:
    void SetUp() override {
        TaggingProgram::SetUp();
        if (HasFatalFailure()) return;
        // The headless program loads no fonts; panels and labels measure their texts.
        fonts = std::make_unique<test_support::UiFonts>(*program->guiRoot());
        document = std::make_shared<db::TaggingData>();
        TaggingEditorOptions options;
        options.tagging = document;
        editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
        panel = gui::makeChild<gui::Empty>(*program->guiRoot());
        panel->setRect({0.0f, 0.0f}, {600.0f, 500.0f});
        reopenManager();
    }
    void TearDown() override {
        manager.reset();
        if (panel) panel->removeFromParent();
        editor.reset();
        TaggingProgram::TearDown();
        fonts.reset();
    }

    // The manager goes (writing the remembered layout) and a new one takes the panel.
    void reopenManager() {
        manager.reset();
        settle();
        manager = std::make_unique<ListContainerManager>(*editor);
        manager->init(panel);
    }
    // A manager with nothing remembered.
    void freshManager() {
        manager.reset();
        ws().objectStateRemove(workspace::ObjectStateType::listContainersBuiltin, "", "default");
        manager = std::make_unique<ListContainerManager>(*editor);
        manager->init(panel);
    }
    // The kind's word in the slot, "chooser" for the kind chooser, "-" for a slot beyond the layout.
    std::string slotText(u32 slot) {
        if (slot >= manager->slots().size()) return "-";
        if (ListContainer* shown = manager->slotContainer(slot))
            return std::string(ListContainer::typeKey(shown->type()));
        Shared<gui::Widget> content = manager->slots()[slot].content.lock();
        return content && !content->children.empty() ? "chooser" : "empty";
    }
    std::vector<std::string> slotTexts() {
        std::vector<std::string> out;
        for (u32 i = 0; i < manager->slots().size(); ++i) out.push_back(slotText(i));
        return out;
    }
    Shared<gui::Window> windowAt(std::size_t i) {
        return std::dynamic_pointer_cast<gui::Window>(manager->windows().at(i)->window.lock());
    }
    std::string titleKey(gui::Window& window) {
        return window.titleText() ? window.titleText()->translationKey() : std::string();
    }

    uniqptr<test_support::UiFonts> fonts;
    Shared<db::TaggingData> document;
    uniqptr<TaggingEditorPimpl> editor;
    Shared<gui::Empty> panel;
    uniqptr<ListContainerManager> manager;
};

// ---- the layout document ----

TEST_F(PanelArrangements, TheLayoutDocumentIsReadTolerantly) {
    struct Case {
        const char* name;
        std::string document;
        bool applied;
        std::vector<std::string> slots;
    };
    const std::vector<Case> cases{
        {"a slot beyond the layout", R"({"layout":"quad","slots":[{"index":5,"type":"tags","state":{}}]})", true,
         {"chooser", "chooser", "chooser", "chooser"}},
        {"layout names are exact", R"({"layout":"Quad","slots":[{"index":0,"type":"tags"}]})", false, {"chooser"}},
        {"layout of another kind", R"({"layout":3,"slots":[{"index":0,"type":"tags"}]})", false, {"chooser"}},
        {"slots missing", R"({"layout":"dual"})", false, {"chooser", "chooser"}},
        {"reports has another word",
         R"({"layout":"dual","slots":[{"index":0,"type":"reports"},{"index":1,"type":"but_reports"}]})", true,
         {"chooser", "but_reports"}},
        {"a fraction is cut off", R"({"layout":"dual","slots":[{"index":1.9,"type":"tags"}]})", true,
         {"chooser", "tags"}},
        {"negative", R"({"layout":"dual","slots":[{"index":-1,"type":"tags"}]})", true, {"chooser", "chooser"}},
        {"low 32 bits count", R"({"layout":"dual","slots":[{"index":4294967297,"type":"tags"}]})", true,
         {"chooser", "tags"}},
        {"beyond 64 bits and non-objects",
         R"({"layout":"dual","slots":[{"index":1e300,"type":"tags"},7,"x",null,[],{"index":0,"type":"players"}]})",
         true, {"players", "chooser"}},
        {"index or type of another kind",
         R"({"layout":"dual","slots":[{"index":"0","type":"tags"},{"index":1,"type":true}]})", true,
         {"chooser", "chooser"}},
        {"the later of two equal indexes",
         R"({"layout":"dual","slots":[{"index":0,"type":"tags"},{"index":0,"type":"teams"}]})", true,
         {"teams", "chooser"}},
        {"windows ignored by the layout", R"({"layout":"single","windows":[{"type":"tags","native":false}]})", false,
         {"chooser"}},
    };
    for (const Case& c : cases) {
        freshManager();
        EXPECT_EQ(manager->loadLayout(*arrangementDocument(c.document)), c.applied) << c.name;
        EXPECT_EQ(slotTexts(), c.slots) << c.name;
        EXPECT_TRUE(manager->windows().empty()) << c.name;
    }
}

TEST_F(PanelArrangements, ASlotLoadsItsStateOnlyWhenItHasOne) {
    ASSERT_TRUE(manager->loadLayout(*arrangementDocument(
        R"({"layout":"dual","slots":[{"index":0,"type":"coding_boards","state":{"zoom":1.5}},)"
        R"({"index":1,"type":"coding_boards","state":"not an object"}]})")));
    auto* withState = static_cast<CodingBoardsListContainer*>(manager->slotContainer(0));
    auto* without = static_cast<CodingBoardsListContainer*>(manager->slotContainer(1));
    ASSERT_NE(withState, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_FLOAT_EQ(withState->zoom(), 1.5f);
    EXPECT_FLOAT_EQ(without->zoom(), 1.0f);

    // Panels bound at slots the document does not name stay; a document writes what it read.
    manager->setLayout(ListContainerLayout::quad);
    manager->setSlotKind(ListContainerType::labels, 3);
    ASSERT_TRUE(manager->loadLayout(*arrangementDocument(R"({"layout":"quad","slots":[{"index":1,"type":"tags"}]})")));
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"coding_boards", "tags", "chooser", "labels"}));
    ojson::Object written;
    manager->saveLayout(written);
    // (A board panel without a board writes no zoom.)
    EXPECT_EQ(written.write(),
              R"({"layout":"quad","slots":[{"index":0,"state":{},"type":"coding_boards"},)"
              R"({"index":1,"state":{"view_mode":"box"},"type":"tags"},)"
              R"({"index":3,"state":{"view_mode":"box"},"type":"labels"}]})");
}

TEST_F(PanelArrangements, TheManagerRemembersItsLayoutInTheWorkspace) {
    manager->setLayout(ListContainerLayout::quad);
    const std::vector<ListContainerType> kinds{ListContainerType::tags, ListContainerType::players,
                                               ListContainerType::comments, ListContainerType::teams};
    for (u32 i = 0; i < 4; ++i) manager->setSlotKind(kinds[i], i);
    reopenManager();
    EXPECT_EQ(manager->layout(), ListContainerLayout::quad);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"tags", "players", "comments", "teams"}));

    // Reduced to single: the document keeps all four slots, but only slot 0 lies in the layout.
    manager->setLayout(ListContainerLayout::single);
    ojson::Object stored;
    reopenManager();
    ASSERT_TRUE(ws().objectStateLoad(workspace::ObjectStateType::listContainersBuiltin, "", "default", stored));
    EXPECT_EQ(stored.getString("layout").payload(), "single");
    EXPECT_EQ(stored.getArray("slots").payload().size(), 4u);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"tags"}));
    manager->setLayout(ListContainerLayout::quad);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"tags", "chooser", "chooser", "chooser"}));
    EXPECT_EQ(manager->aliveCount(), 1u);

    // A remembered document that is not even a layout leaves the chooser.
    manager.reset();
    ojson::Object broken;
    broken.setString("layout", "hexa");
    ws().objectStateSave(workspace::ObjectStateType::listContainersBuiltin, "", "default", broken);
    manager = std::make_unique<ListContainerManager>(*editor);
    manager->init(panel);
    EXPECT_EQ(slotTexts(), (std::vector<std::string>{"chooser"}));
}

// ---- detached windows ----

TEST_F(PanelArrangements, PanelWindowsChooseTheirKindAndFreeTheirPanelWhenClosed) {
    manager->openWindow(true);
    manager->openWindow(false);
    ASSERT_EQ(manager->windows().size(), 2u);
    EXPECT_TRUE(manager->windows()[0]->native);
    EXPECT_FALSE(manager->windows()[1]->native);
    for (std::size_t i = 0; i < 2; ++i) {
        Shared<gui::Window> window = windowAt(i);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(manager->isValid(manager->windows()[i]->handle));
        EXPECT_EQ(window->getTopWidget(), program->guiRoot()->getTopWidget());
        if (!window->isNative()) {
            EXPECT_EQ(titleKey(*window), "SELECT_MODE");
        }
        EXPECT_FALSE(window->getContent()->children.empty()) << "the chooser";
    }
    EXPECT_EQ(manager->aliveCount(), 0u);

    // Choosing reports builds the panel in the window and names the window after it.
    Shared<gui::Window> popup = windowAt(1);
    manager->chooseWindowKind(popup->getContent()->weak_from_this(), manager->windows()[1].get(),
                              ListContainerType::reports);
    ListContainer* reports = manager->container(manager->windows()[1]->handle);
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->type(), ListContainerType::reports);
    EXPECT_EQ(reports->parent(), popup->getContent());
    EXPECT_EQ(titleKey(*popup), ListContainer::title(ListContainerType::reports));

    // Only the user's close (code 1) closes; a chooser window leaves the arena alone.
    manager->closeWindow(manager->windows()[0].get(), 0);
    EXPECT_EQ(manager->windows().size(), 2u);
    Weak<gui::Widget> chooserWindow = windowAt(0);
    manager->closeWindow(manager->windows()[0].get(), ListContainerManager::WindowClosedByUser);
    settle();
    EXPECT_TRUE(chooserWindow.expired());
    ASSERT_EQ(manager->windows().size(), 1u);
    EXPECT_EQ(manager->aliveCount(), 1u);

    // The close button of the pop-up: its panel's entry is freed and taken next, newer.
    const auto old = manager->windows()[0]->handle;
    ASSERT_NE(popup->closeButton(), nullptr);
    popup->closeButton()->click();
    frames(2);
    settle();
    EXPECT_TRUE(manager->windows().empty());
    EXPECT_EQ(manager->aliveCount(), 0u);
    const auto& onTop = program->guiRoot()->getTopWidget()->children;
    EXPECT_EQ(std::find(onTop.begin(), onTop.end(), popup), onTop.end());
    manager->setSlotKind(ListContainerType::teams, 0);
    const auto reused = *manager->slotHandle(0);
    EXPECT_EQ(reused.index, old.index);
    EXPECT_GT(reused.generation, old.generation);
}

TEST_F(PanelArrangements, WindowsOfADocumentReplaceTheOpenOnes) {
    manager->openWindow(false, ListContainerType::tags);
    manager->openWindow(true);
    manager->openWindow(true, ListContainerType::players);
    ojson::Object saved;
    manager->saveWindows(saved);
    // The window still choosing is not written.
    EXPECT_EQ(saved.write(), R"({"windows":[{"native":false,"type":"tags"},{"native":true,"type":"players"}]})");

    Weak<gui::Widget> first = windowAt(0);
    EXPECT_TRUE(manager->loadWindows(*arrangementDocument(
        R"({"windows":[{"type":"labels","native":false},{"type":"reports","native":true},)"
        R"({"type":"teams","native":"yes"},{"type":"teams"},5,{"native":true},{"type":"kits","native":true}]})")));
    settle();
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(manager->windows().size(), 2u);
    EXPECT_EQ(manager->container(manager->windows()[0]->handle)->type(), ListContainerType::labels);
    EXPECT_FALSE(manager->windows()[0]->native);
    EXPECT_EQ(manager->container(manager->windows()[1]->handle)->type(), ListContainerType::kits);
    EXPECT_TRUE(manager->windows()[1]->native);
    EXPECT_EQ(manager->aliveCount(), 2u);

    // Even a document without windows closes the open ones.
    EXPECT_TRUE(manager->loadWindows(ojson::Object{}));
    EXPECT_TRUE(manager->windows().empty());
    EXPECT_EQ(manager->aliveCount(), 0u);
}

// ---- the top panel's menus and the presets ----

class PanelArrangementMenus : public PanelArrangements {
protected:
    ListContainerManager& own() { return *editor->listContainers(); }
    gui::ContextMenu* openMenu() {
        Shared<gui::Widget> menu = editor->topMenu().contextMenu.lock();
        return menu ? dynamic_cast<gui::ContextMenu*>(menu.get()) : nullptr;
    }
    std::vector<std::string> menuTexts() {
        std::vector<std::string> out;
        if (gui::ContextMenu* menu = openMenu())
            for (const gui::ContextMenu::Entry& entry : menu->entries())
                if (entry.button) out.push_back(fmt::format("{} {}", entry.id, entry.button->label().getText()));
        return out;
    }
    void choose(u32 id) {
        gui::ContextMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        for (const gui::ContextMenu::Entry& entry : menu->entries())
            if (entry.button && entry.id == id) entry.button->click();
        frames(2);
        settle();
    }
    // A press far from the menu dismisses it.
    void dismiss() {
        frames(1);
        gui::ContextMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        const i32 x = menu->cachedPosition.x < 600.0f ? 1200 : 20;
        const i32 y = menu->cachedPosition.y < 300.0f ? 700 : 20;
        gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, x, y, 0);
        program->guiRoot()->onEvent(move);
        gui::Event press = gui::Event::pointer(gui::EventKind::MouseDown, x, y, MouseButton::Left);
        program->guiRoot()->onEvent(press);
        frames(2);
        settle();
        EXPECT_EQ(openMenu(), nullptr);
    }
};

TEST_F(PanelArrangementMenus, TheLayoutMenuSetsTheSlotLayout) {
    ASSERT_NE(editor->listContainers(), nullptr);
    editor->topMenu().openLayoutChoice();
    EXPECT_EQ(menuTexts(), (std::vector<std::string>{"1 1/1", "2 2/1", "3 1/2", "4 2/2"}));
    choose(2);
    EXPECT_EQ(own().layout(), ListContainerLayout::dual);
    editor->showLayoutMenu();
    choose(3);
    EXPECT_EQ(own().layout(), ListContainerLayout::dualVert);
    editor->showLayoutMenu();
    choose(4);
    EXPECT_EQ(own().layout(), ListContainerLayout::quad);
    const u32 rebuilds = own().rebuildCount();
    editor->showLayoutMenu();
    dismiss();
    EXPECT_EQ(own().layout(), ListContainerLayout::quad);
    EXPECT_EQ(own().rebuildCount(), rebuilds);

    // The windows menu and its new-window submenu; dismissing either opens nothing.
    editor->topMenu().openWindowsMenu();
    ASSERT_EQ(menuTexts().size(), 3u);
    dismiss();
    editor->showWindowsMenu();
    choose(1);
    EXPECT_EQ(menuTexts(), (std::vector<std::string>{"1 Native window", "2 Pop-up window"}));
    dismiss();
    EXPECT_TRUE(own().windows().empty());
    editor->showNewWindowMenu();
    choose(2);
    editor->showNewWindowMenu();
    choose(1);
    ASSERT_EQ(own().windows().size(), 2u);
    EXPECT_FALSE(own().windows()[0]->native);
    EXPECT_TRUE(own().windows()[1]->native);
    EXPECT_EQ(own().aliveCount(), 0u) << "both start with the chooser";
}

TEST_F(PanelArrangementMenus, AnEditorWithoutSidePanelsIgnoresTheMenus) {
    TaggingEditorOptions options;
    options.tagging = std::make_shared<db::TaggingData>();
    options.mode = categories::tagging::TaggingMode::manual;
    manager.reset();
    editor.reset();
    settle();
    editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
    ASSERT_EQ(editor->listContainers(), nullptr);
    editor->showLayoutMenu();
    editor->showNewWindowMenu();
    EXPECT_EQ(openMenu(), nullptr);
    editor->savePanelPreset("x");
    editor->loadPanelPreset("x");
    EXPECT_TRUE(ws().objectStateNames(workspace::ObjectStateType::listContainers, "").empty());
}

TEST_F(PanelArrangementMenus, APresetCarriesWindowsSlotsAndViewStatesToAnotherEditor) {
    ASSERT_NE(editor->listContainers(), nullptr);
    own().setLayout(ListContainerLayout::quad);
    const std::vector<ListContainerType> kinds{ListContainerType::tags, ListContainerType::players,
                                               ListContainerType::codingBoards, ListContainerType::teams};
    for (u32 i = 0; i < 4; ++i) own().setSlotKind(kinds[i], i);
    ASSERT_TRUE(own().loadLayout(*arrangementDocument(
        R"({"layout":"quad","slots":[{"index":0,"type":"tags","state":{"view_mode":"rich"}},)"
        R"({"index":1,"type":"players","state":{"view_mode":"list"}}]})")));
    own().openWindow(false, ListContainerType::labels);
    own().openWindow(true);
    own().openWindow(true, ListContainerType::comments);

    // Saved through the windows menu under a new name, typed into the prompt.
    ws().objectStateSave(workspace::ObjectStateType::burnoutText, "", "match day", ojson::Object{});
    editor->showWindowsMenu();
    choose(2);
    ASSERT_NE(openMenu(), nullptr);
    choose(gui::ObjectStatesBox::SetAsDefault);
    editor->savePanelPreset("match day");
    EXPECT_EQ(ws().objectStateNames(workspace::ObjectStateType::listContainers, ""),
              (std::vector<std::string>{"default", "match day"}));

    // Saving an existing name replaces that preset only.
    own().setSlotKind(ListContainerType::kits, 3);
    editor->savePanelPreset("match day");
    EXPECT_EQ(ws().objectStateNames(workspace::ObjectStateType::listContainers, "").size(), 2u);
    ojson::Object burnout;
    EXPECT_TRUE(ws().objectStateLoad(workspace::ObjectStateType::burnoutText, "", "match day", burnout));
    EXPECT_EQ(burnout.write(), "{}");

    manager.reset();
    editor.reset();
    settle();
    TaggingEditorOptions options;
    options.tagging = std::make_shared<db::TaggingData>();
    editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
    ASSERT_NE(editor->listContainers(), nullptr);
    own().setLayout(ListContainerLayout::single);
    own().openWindow(false, ListContainerType::location);
    Weak<gui::Widget> stray = own().windows()[0]->window.lock();
    editor->loadPanelPreset("no such preset");
    EXPECT_EQ(own().windows().size(), 1u) << "a missing preset changes nothing";

    // Loaded through the windows menu: the first (and only other) name is "default".
    editor->showWindowsMenu();
    choose(3);
    const std::vector<std::string> names = menuTexts();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[1], "2 match day");
    choose(2);
    settle();
    EXPECT_TRUE(stray.expired()) << "open windows close first";
    ASSERT_EQ(own().windows().size(), 2u);
    EXPECT_EQ(own().container(own().windows()[0]->handle)->type(), ListContainerType::labels);
    EXPECT_FALSE(own().windows()[0]->native);
    EXPECT_EQ(own().container(own().windows()[1]->handle)->type(), ListContainerType::comments);
    EXPECT_TRUE(own().windows()[1]->native);
    EXPECT_EQ(own().layout(), ListContainerLayout::quad);
    EXPECT_EQ(ListContainer::typeKey(own().slotContainer(0)->type()), "tags");
    EXPECT_EQ(ListContainer::typeKey(own().slotContainer(1)->type()), "players");
    EXPECT_EQ(ListContainer::typeKey(own().slotContainer(2)->type()), "coding_boards");
    EXPECT_EQ(ListContainer::typeKey(own().slotContainer(3)->type()), "kits");
    ojson::Object view;
    own().slotContainer(0)->saveState(view);
    EXPECT_EQ(view.write(), R"({"view_mode":"rich"})");
    ojson::Object second;
    own().slotContainer(1)->saveState(second);
    EXPECT_EQ(second.write(), R"({"view_mode":"list"})");
}

TEST_F(PanelArrangementMenus, ARestartedProgramShowsTheArrangementItWasLeftWith) {
    ASSERT_NE(editor->listContainers(), nullptr);
    own().setLayout(ListContainerLayout::quad);
    const std::vector<ListContainerType> kinds{ListContainerType::tags, ListContainerType::players,
                                               ListContainerType::teams, ListContainerType::labels};
    for (u32 i = 0; i < 4; ++i) ASSERT_NE(own().setSlotKind(kinds[i], i), nullptr);

    // Quit: the editor goes with the program.
    manager.reset();
    panel->removeFromParent();
    panel.reset();
    editor.reset();
    destroyProgram();

    startProgram();
    ASSERT_NE(program, nullptr);
    run(program->openWorkspace(userData.path() + "/ws", workspace::InitSettings{true, false, true}));
    ASSERT_NE(program->workspace(), nullptr);
    TaggingEditorOptions options;
    options.tagging = std::make_shared<db::TaggingData>();
    editor = std::make_unique<TaggingEditorPimpl>(*program, ws(), std::move(options));
    ASSERT_NE(editor->listContainers(), nullptr);
    EXPECT_EQ(own().layout(), ListContainerLayout::quad);
    for (u32 i = 0; i < 4; ++i) {
        ASSERT_NE(own().slotContainer(i), nullptr) << i;
        EXPECT_EQ(own().slotContainer(i)->type(), kinds[i]) << i;
    }
}

// ---- the reports panel ----

class ReportsPanel : public PanelArrangements {
protected:
    i64 makeReport(const std::string& name) {
        db::ReportData report;
        report.name = name;
        workspace::reportSave(ws(), report);
        return report.id->value;
    }
    i64 makeTag(const std::string& name) {
        db::TagData tag;
        tag.name = name;
        EXPECT_TRUE(workspace::tagSave(ws(), tag));
        return tag.id->value;
    }
    void update() {
        editor->tick();
        settle();
    }
    categories::tagging::ReportsListContainer* reportsAt(u32 slot) {
        return dynamic_cast<categories::tagging::ReportsListContainer*>(manager->slotContainer(slot));
    }
    static void choose(categories::tagging::ReportsListContainer& panel, i64 report) {
        panel.entityList().signals().clicked.emitWithCollector(EntityId(ReportID{report}),
                                                               [](bool consumed) { return !consumed; });
    }
    static void collectTexts(gui::Widget& widget, std::vector<std::string>& out) {
        if (auto* text = dynamic_cast<gui::Text*>(&widget)) out.push_back(text->getText());
        for (const Shared<gui::Widget>& child : widget.children) collectTexts(*child, out);
    }
    std::vector<std::string> pageLines(categories::tagging::ReportsListContainer& panel) {
        std::vector<std::string> out;
        if (panel.reportEditor() && panel.reportEditor()->page()) collectTexts(*panel.reportEditor()->page(), out);
        return out;
    }
    // The texts of every message box open over the program window.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (dynamic_cast<gui::DialogBox*>(child.get())) collectTexts(*child, out);
        return out;
    }
    u32 boxCount() {
        u32 count = 0;
        for (const Shared<gui::Widget>& child : program->guiRoot()->children)
            if (dynamic_cast<gui::DialogBox*>(child.get())) ++count;
        return count;
    }
};

TEST_F(ReportsPanel, AChosenReportFollowsTheTagging) {
    const i64 shot = makeTag("Shot");
    const i64 season = makeReport("Season");
    auto* panel = static_cast<categories::tagging::ReportsListContainer*>(
        manager->setSlotKind(ListContainerType::reports, 0));
    ASSERT_TRUE(panel->entityList().isValid());
    choose(*panel, season);
    EXPECT_TRUE(panel->entityList().isValid()) << "the list is not destroyed inside its own signal";
    update();
    ASSERT_NE(panel->reportEditor(), nullptr);
    EXPECT_FALSE(panel->entityList().isValid());
    EXPECT_EQ(panel->reportId(), Optional<i64>(season));
    EXPECT_TRUE(panel->reportEditor()->embedded());
    EXPECT_TRUE(panel->reportEditor()->report().fullWidth());
    EXPECT_EQ(pageLines(*panel), (std::vector<std::string>{"Season"}));

    editor->createInstance(TagID{shot}, {});
    editor->createInstance(TagID{shot}, {});
    update();
    EXPECT_EQ(pageLines(*panel), (std::vector<std::string>{"Season", "Shot: 2"}));
    const u32 fetches = panel->liveInput()->fetchCount();
    update();
    EXPECT_EQ(panel->liveInput()->fetchCount(), fetches) << "read again only after a change";

    // A layout rebuild carries the report over; so does a saved and loaded layout.
    manager->setLayout(ListContainerLayout::dual);
    panel = reportsAt(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->reportEditor(), nullptr);
    EXPECT_EQ(pageLines(*panel), (std::vector<std::string>{"Season", "Shot: 2"}));
    ojson::Object saved;
    manager->saveLayout(saved);
    freshManager();
    ASSERT_TRUE(manager->loadLayout(saved));
    panel = reportsAt(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->reportEditor(), nullptr);
    EXPECT_EQ(panel->reportId(), Optional<i64>(season));
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(ReportsPanel, AReportThatCannotBeLoadedLeavesAWorkingList) {
    const i64 gone = makeReport("Gone");
    const i64 kept = makeReport("Kept");
    auto* panel = static_cast<categories::tagging::ReportsListContainer*>(
        manager->setSlotKind(ListContainerType::reports, 0));
    workspace::reportRemove(ws(), ReportID{gone});
    choose(*panel, gone);
    update();
    EXPECT_EQ(boxCount(), 1u);
    const std::vector<std::string> texts = boxTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to load report (error code 1)"), texts.end());
    EXPECT_TRUE(panel->entityList().isValid());
    EXPECT_EQ(panel->reportEditor(), nullptr);
    EXPECT_FALSE(panel->reportId());

    // A remembered report that is gone: one box, the id cleared, and choosing works again.
    freshManager();
    const u32 before = boxCount();
    ASSERT_TRUE(manager->loadLayout(*arrangementDocument(
        fmt::format(R"({{"layout":"single","slots":[{{"index":0,"type":"but_reports","state":{{"report_id":{}}}}}]}})",
                    gone))));
    panel = reportsAt(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(boxCount(), before + 1);
    EXPECT_FALSE(panel->reportId());
    ASSERT_TRUE(panel->entityList().isValid());
    choose(*panel, kept);
    update();
    ASSERT_NE(panel->reportEditor(), nullptr);
    EXPECT_EQ(panel->reportId(), Optional<i64>(kept));
    EXPECT_EQ(boxCount(), before + 1);
}

}  // namespace
