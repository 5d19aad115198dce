// Organising media in the list card: the directory tree following the shown directory, the
// directory menus and the name popup, the selection toolbox, moving by its buttons and by
// dragging (one transaction each), renaming with numbering, and media_list_organise.png.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "gui/color/color_selector.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/menus/context_menu.h"
#include "gui/open_url.h"
#include "gui/physical_window.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tree.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "workspace/directory_tree.h"
#include "workspace/media/assembling.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

// The statements a connection runs, as their texts.
class StatementLog {
public:
    explicit StatementLog(SQLite::Database& database) : handle_(database.getHandle()) {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementLog::onTrace, this);
    }
    ~StatementLog() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    std::vector<std::string> statements;
    int count(std::string_view prefix) const {
        int n = 0;
        for (const std::string& s : statements) n += s.starts_with(prefix) ? 1 : 0;
        return n;
    }

private:
    static int onTrace(unsigned, void* self, void*, void* sql) {
        static_cast<StatementLog*>(self)->statements.emplace_back(static_cast<const char*>(sql));
        return 0;
    }
    sqlite3* handle_;
};

class OrganiseHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    void openCategory(const workspace::CategoryRequest& request) override { categories.push_back(request); }
    Settings settings;
    std::vector<workspace::CategoryRequest> categories;
};

class MediaListOrganiseTest : public guitest::MainWindowPicture {
protected:
    MediaListOrganiseTest() : MainWindowPicture(1000, 700) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {1000, 700});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }
    void TearDown() override {
        card.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    MediaID insert(const std::string& name, const char* type, const char* fileType, i64 dirId = 0) {
        SQLite::Statement statement(
            ws->database(), "INSERT INTO media (name, type, m_file_type, dir_id, data) VALUES (?, ?, ?, ?, '{}')");
        statement.bind(1, name);
        statement.bind(2, type);
        statement.bind(3, fileType);
        statement.bind(4, static_cast<int64_t>(dirId));
        statement.exec();
        return MediaID{ws->database().getLastInsertRowid()};
    }
    i64 dirOf(MediaID id) {
        SQLite::Statement statement(ws->database(), "SELECT dir_id FROM media WHERE id = ?");
        statement.bind(1, static_cast<int64_t>(id.value));
        statement.executeStep();
        return statement.getColumn(0).getInt64();
    }
    std::string nameOf(MediaID id) {
        SQLite::Statement statement(ws->database(), "SELECT name FROM media WHERE id = ?");
        statement.bind(1, static_cast<int64_t>(id.value));
        statement.executeStep();
        return statement.getColumn(0).getString();
    }
    Shared<media::Directory> child(const Shared<media::Directory>& parent, const std::string& name) {
        Shared<media::Directory> directory = parent->addChild();
        directory->setName(name);
        return directory;
    }
    void runPosted() { gui::runQueue(*root->getPhysicalWindow()->eventQueue()); }
    // Frames, the window's queue and the workspace's runner until `done` or a while has passed.
    template <class Done>
    void pump(Done done, int frames = 300) {
        for (int i = 0; i < frames && !done(); ++i) {
            render(1);
            runPosted();
            ws->taskRunner()->poll();
            ws->eventQueue()->process(~0u);
        }
    }
    // Frames until the card's listing has been worked off.
    void settle() {
        bool ready = false;
        WatcherMaster scope;
        card->onListReady.subscribe(scope, [&] { ready = true; });
        pump([&] { return ready; });
        render(2);
    }
    Shared<MediaListCell> cellOf(MediaID id) {
        for (const auto& cell : card->pimpl().cells)
            if (cell->mediaId == id) return cell;
        return nullptr;
    }
    Shared<MediaListCell> directoryCell(i64 id) {
        for (const auto& cell : card->pimpl().cells)
            if (cell->directoryId == id) return cell;
        return nullptr;
    }
    std::vector<u32> menuIds() {
        std::vector<u32> ids;
        auto menu = std::dynamic_pointer_cast<gui::ContextMenu>(card->pimpl().organise.contextMenu.lock());
        if (!menu) return ids;
        for (const auto& entry : menu->entries())
            if (entry.button) ids.push_back(entry.id);
        return ids;
    }
    void pointer(gui::EventKind kind, Vec2f at, i32 button) {
        gui::Event event = gui::Event::pointer(kind, static_cast<i32>(at.x), static_cast<i32>(at.y), button);
        root->onEvent(event);
        runPosted();
        // A drawn frame: buttons take their hover from where they were last drawn.
        render(1);
    }
    // The open message box anywhere in the window; null when none is open.
    static gui::DialogBox* findDialog(gui::Widget& widget) {
        if (widget.getType() == gui::WidgetType::DialogBox) return static_cast<gui::DialogBox*>(&widget);
        for (const auto& child : widget.children)
            if (gui::DialogBox* found = findDialog(*child)) return found;
        return nullptr;
    }
    // Waits for the message box and presses the button with the key.
    void answer(std::string_view key) {
        gui::DialogBox* box = nullptr;
        pump([&] { return (box = findDialog(*root)) != nullptr; }, 50);
        ASSERT_TRUE(box) << "no question was asked";
        for (const gui::DialogBox::Button& button : box->buttons())
            if (button.key == key && button.widget) button.widget->click();
        pump([] { return false; }, 5);
    }
    static Vec2f centreOf(const gui::Widget& widget) { return widget.getAbsolutePosition() + widget.dimensions * 0.5f; }

    ws_test::TempDir dir;
    OrganiseHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<CardMediaList> card;
};

TEST_F(MediaListOrganiseTest, TheTreeFollowsTheShownDirectoryAndKeepsOpenNodes) {
    Shared<media::Directory> root = ws->rootDirectory();
    Shared<media::Directory> a = child(root, "A");
    Shared<media::Directory> b = child(a, "B");
    Shared<media::Directory> c = child(b, "C");
    child(root, "D");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    auto tree = p.directoryTree.lock();
    ASSERT_TRUE(tree);
    // A workspace just opened shows the root's children, closed.
    ASSERT_TRUE(tree->find(a.get()));
    EXPECT_FALSE(tree->find(b.get()));
    // Navigating into a directory whose parent node is closed highlights nothing.
    p.setCurrentDirectory(c);
    EXPECT_FALSE(tree->find(c.get()));
    // Navigating into A opens its node and highlights it.
    p.setCurrentDirectory(a);
    ASSERT_TRUE(tree->find(b.get()));
    EXPECT_TRUE(tree->find(a.get())->isSelected());
    EXPECT_FALSE(a->isCollapsed());
    // A rename rebuilds the tree with the same open nodes.
    p.applyDirectoryRename(b, "B renamed");
    ASSERT_TRUE(tree->find(b.get()));
    EXPECT_EQ(tree->find(b.get())->name(), "B renamed");
    EXPECT_TRUE(tree->find(a.get())->isSelected());
    // Folding A marks B closed too.
    p.setCurrentDirectory(b);
    ASSERT_TRUE(tree->find(c.get()));
    tree->find(a.get())->collapse();
    EXPECT_TRUE(b->isCollapsed());
    p.rebuildDirectoryTree();
    EXPECT_FALSE(tree->find(b.get()));
}

TEST_F(MediaListOrganiseTest, DirectoryMenusAndTheNamePopupCreateRenameAndRemove) {
    Shared<media::Directory> root = ws->rootDirectory();
    Shared<media::Directory> trash = ws->trashDirectory();
    Shared<media::Directory> full = child(root, "Full");
    insert("clip", "file", "video", full->id());
    CardMediaListParams params;
    params.showTrash = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(params));
    CardMediaListPimpl& p = card->pimpl();
    struct Case {
        Shared<media::Directory> directory;
        std::vector<u32> ids;
    };
    for (const Case& c : {Case{root, {2, 5, 3}}, Case{trash, {3, 4}}, Case{full, {2, 5, 3, 4}}}) {
        p.showDirectoryMenu(c.directory);
        EXPECT_EQ(menuIds(), c.ids) << c.directory->name();
    }

    // From the toolbox's button (background menu): the view stays, the new cell is selected.
    p.showBackgroundMenu();
    EXPECT_EQ(menuIds(), std::vector<u32>{1});
    p.openNewDirectoryPopup(root, false);
    ASSERT_TRUE(p.organise.namePopup);
    // The popup refuses a name of 80 code points: the limit is 80 exclusive.
    p.organise.namePopup->editBox()->setText(std::string(80, 'x'), true);
    p.organise.namePopup->checkLength();
    EXPECT_TRUE(p.organise.namePopup->isTooLong());
    p.organise.namePopup->finish("  Season  ");
    pump([&] { return root->findChildByName("  Season  ") != nullptr; });
    Shared<media::Directory> season = root->findChildByName("  Season  ");
    ASSERT_TRUE(season);
    EXPECT_FALSE(p.organise.namePopup);
    EXPECT_EQ(card->currentDirectory().lock(), root);
    settle();
    Shared<MediaListCell> seasonCell = directoryCell(season->id());
    ASSERT_TRUE(seasonCell);
    EXPECT_TRUE(seasonCell->selected);
    EXPECT_NE(workspace::infoGet(*ws, "directory_tree").value_or("").find("ICBTZWFzb24gIA=="), std::string::npos)
        << "the tree is saved with the name as entered";

    // From the directory menu: the new directory is entered.
    p.onDirectoryMenuEntry(season, 2);
    p.organise.namePopup->finish("Week 1");
    pump([&] { return season->findChildByName("Week 1") != nullptr; });
    EXPECT_EQ(card->currentDirectory().lock(), season->findChildByName("Week 1"));

    // Removing the shown directory goes to its parent; a directory holding media stays.
    p.removeDirectoryFromMenu(season->findChildByName("Week 1"));
    EXPECT_EQ(card->currentDirectory().lock(), season);
    p.removeDirectoryFromMenu(full);
    EXPECT_EQ(root->findChildByName("Full"), full);
}

TEST_F(MediaListOrganiseTest, TheToolboxCountsAndMovesInOneTransaction) {
    Shared<media::Directory> root = ws->rootDirectory();
    Shared<media::Directory> x = child(root, "X");
    Shared<media::Directory> y = child(root, "Y");
    Shared<media::Directory> target = child(root, "Target");
    const MediaID one = insert("one", "file", "video");
    const MediaID two = insert("two", "file", "video");
    const MediaID three = insert("three", "cut", "");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    settle();
    for (MediaID id : {one, two, three}) cellOf(id)->selected = true;
    directoryCell(x->id())->selected = true;
    directoryCell(y->id())->selected = true;
    p.refreshSelection();
    const SelectionToolbox& box = p.organise.toolbox;
    EXPECT_EQ(box.textItemsSelected.lock()->getText(), "5 items selected");
    EXPECT_TRUE(box.buttonMoveTo.lock()->isEnabled());
    EXPECT_TRUE(box.buttonRemove.lock()->isEnabled());
    EXPECT_FALSE(box.buttonMoveHere.lock()->isEnabled());
    EXPECT_FALSE(box.buttonCancelMove.lock()->isEnabled());
    EXPECT_EQ(cellOf(one)->thumbnailButton.lock()->backgroundColor(), (Vec4f{1, 1, 0, 1}));

    p.startMoving();
    p.refreshSelection();
    p.setCurrentDirectory(target);
    p.rebuildList(true);
    EXPECT_FALSE(box.buttonMoveTo.lock()->isEnabled()) << "the rebuild cleared the selection";
    EXPECT_TRUE(box.buttonMoveHere.lock()->isEnabled());
    StatementLog log(ws->database());
    p.moveHere();
    p.refreshSelection();
    EXPECT_EQ(log.count("BEGIN"), 1);
    EXPECT_EQ(log.count("COMMIT"), 1);
    EXPECT_EQ(log.count("UPDATE media SET dir_id"), 3);
    EXPECT_TRUE(log.statements.front().starts_with("BEGIN"));
    EXPECT_TRUE(log.statements.back().starts_with("COMMIT"));
    for (MediaID id : {one, two, three}) EXPECT_EQ(dirOf(id), target->id());
    EXPECT_EQ(x->parent().lock(), target);
    EXPECT_EQ(y->parent().lock(), target);
    EXPECT_FALSE(box.buttonMoveHere.lock()->isEnabled());
    settle();
    EXPECT_EQ(card->listedMediaIds().size(), 3u);
}

TEST_F(MediaListOrganiseTest, DraggingAnUnselectedCellMovesItWithTheSelectionOntoADirectory) {
    Shared<media::Directory> target = child(ws->rootDirectory(), "Target");
    const MediaID one = insert("one", "file", "video");
    const MediaID two = insert("two", "file", "video");
    const MediaID three = insert("three", "file", "video");
    const MediaID stays = insert("stays", "file", "video");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    settle();
    cellOf(one)->selected = true;
    cellOf(two)->selected = true;
    p.refreshSelection();
    auto dragged = cellOf(three)->thumbnailButton.lock();
    auto drop = directoryCell(target->id())->thumbnailButton.lock();
    ASSERT_TRUE(dragged && drop);
    const Vec2f from = centreOf(*dragged);
    pointer(gui::EventKind::MouseMove, from, 0);
    pointer(gui::EventKind::MouseDown, from, MouseButton::Left);
    pointer(gui::EventKind::MouseMove, from + Vec2f{20, 0}, 0);
    ASSERT_TRUE(p.organise.dragLabel) << "the press became a drag";
    EXPECT_TRUE(cellOf(three)->selected);
    gui::Widget* label = root->getPhysicalWindow()->dragLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(p.organise.movingItems.size(), 3u);
    const Vec2f to = centreOf(*drop);
    StatementLog log(ws->database());
    pointer(gui::EventKind::MouseMove, to, 0);
    pointer(gui::EventKind::MouseUp, to, MouseButton::Left);
    for (MediaID id : {one, two, three}) EXPECT_EQ(dirOf(id), target->id());
    EXPECT_EQ(dirOf(stays), 0);
    EXPECT_EQ(card->currentDirectory().lock(), target) << "the drop enters the directory";
    EXPECT_EQ(log.count("BEGIN"), 1);
    EXPECT_EQ(log.count("COMMIT"), 1);
    EXPECT_FALSE(root->getPhysicalWindow()->dragLabel());
}

TEST_F(MediaListOrganiseTest, ACopyThatEndsAfterItsCardClosedTouchesNoCard) {
    Shared<media::Assembling> montage = workspace::createAssemblingMedia(*ws, {});
    montage->setName("Highlights");
    montage->setDirectory(ws->rootDirectory());
    WatcherMaster scope;
    ASSERT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, montage, {})));
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    MediaMenuContext context;
    context.clicked = montage->id();
    context.addressed = {montage->id()};
    context.count = 1;
    card->pimpl().onMediaMenuEntry(context, CID::createCopy);
    card.reset();
    auto rows = [this] { return ws->database().execAndGet("SELECT count(*) FROM media").getInt(); };
    pump([&] { return rows() == 2; });
    EXPECT_EQ(rows(), 2) << "the copy is made although the card has gone";
    SQLite::Statement names(ws->database(), "SELECT name FROM media ORDER BY id");
    std::vector<std::string> found;
    while (names.executeStep()) found.push_back(names.getColumn(0).getString());
    EXPECT_EQ(found.front(), "Highlights");
}

TEST_F(MediaListOrganiseTest, ShowInDirectoryHandsTheFoldersAddressToTheDesktop) {
    Shared<media::File> file = workspace::createFileMedia(*ws, {}, true);
    file->setPath(dir.file("Cup #1 (100%)/final match.mp4"));
    file->setName("final match");
    file->setDirectory(ws->rootDirectory());
    WatcherMaster scope;
    ASSERT_TRUE(ws_test::run(*ws, workspace::mediaSave(*ws, scope, file, {})));
    std::vector<std::string> opened;
    gui::setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    MediaMenuContext context;
    context.clicked = file->id();
    context.addressed = {file->id()};
    context.count = 1;
    card->pimpl().onMediaMenuEntry(context, CID::showInDirectory);
    pump([&] { return !opened.empty(); });
    gui::setUrlOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], gui::fileUrl(dir.file("Cup #1 (100%)")));
    EXPECT_NE(opened[0].find("Cup%20%231%20%28100%25%29"), std::string::npos) << opened[0];
}

TEST_F(MediaListOrganiseTest, TheToolboxTrashesOutsideTheTrashAndDeletesInside) {
    const MediaID a = insert("a", "file", "video");
    const MediaID b = insert("b", "file", "video");
    const MediaID c = insert("c", "file", "video");
    CardMediaListParams params;
    params.showTrash = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(params));
    CardMediaListPimpl& p = card->pimpl();
    settle();
    auto selectOnly = [&](std::vector<MediaID> ids) {
        for (const auto& cell : p.cells) cell->selected = false;
        for (MediaID id : ids) cellOf(id)->selected = true;
        p.refreshSelection();
    };
    auto exists = [&](MediaID id) {
        SQLite::Statement statement(ws->database(), "SELECT count(*) FROM media WHERE id = ?");
        statement.bind(1, static_cast<int64_t>(id.value));
        statement.executeStep();
        return statement.getColumn(0).getInt() == 1;
    };
    // NO keeps everything where it was.
    selectOnly({a, b});
    p.removeSelectionFromToolbox();
    answer("NO");
    EXPECT_EQ(dirOf(a), 0);
    EXPECT_EQ(dirOf(b), 0);
    // Outside the trash the selection moves into it.
    settle();
    selectOnly({a, b});
    p.removeSelectionFromToolbox();
    answer("YES");
    Shared<media::Directory> trash = ws->trashDirectory();
    EXPECT_EQ(dirOf(a), trash->id());
    EXPECT_EQ(dirOf(b), trash->id());
    EXPECT_EQ(dirOf(c), 0);
    // Inside the trash it goes for good.
    p.setCurrentDirectory(trash);
    p.rebuildList(true);
    settle();
    selectOnly({a});
    p.removeSelectionFromToolbox();
    answer("YES");
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(b));
}

TEST_F(MediaListOrganiseTest, ColourPopupAndShowingWhereAFoundMediaLives) {
    Shared<media::Directory> away = child(ws->rootDirectory(), "Away");
    const MediaID found = insert("abc match", "file", "video", away->id());
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    // Closing the colour popup of a directory without colour stores the colour it showed.
    p.onDirectoryMenuEntry(away, 5);
    auto selector = p.organise.colorSelector.lock();
    ASSERT_TRUE(selector);
    selector->closePopup();
    pump([] { return false; }, 5);
    EXPECT_TRUE(away->hasColor());
    EXPECT_FLOAT_EQ(away->color()[0], 1.2f);
    EXPECT_TRUE(ws->isDirectoryTreeDirty()) << "a colour is saved with the next save of the tree";

    // A recursive search finds the media elsewhere; its location clears the search and goes there.
    p.model.recursive.set(true);
    p.toggleSearch();
    p.searchBox.lock()->setText("abc", true);
    settle();
    ASSERT_EQ(card->listedMediaIds(), std::vector<MediaID>{found});
    p.spawnAction(p.actionGoToDir(found));
    pump([&] { return card->currentDirectory().lock() == away; });
    EXPECT_EQ(card->currentDirectory().lock(), away);
    EXPECT_FALSE(p.model.recursive.value);
    EXPECT_TRUE(p.model.filter().searchText.empty());
    EXPECT_TRUE(p.searchBox.lock()->getText().empty());
}

TEST_F(MediaListOrganiseTest, RenamingNumbersClashesAndTheMenuSwitchesCategoriesLater) {
    const MediaID match = insert("Match", "file", "video");
    const MediaID other = insert("Other", "file", "video");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    struct Case {
        MediaID id;
        std::string entered;
        std::string stored;
    };
    for (const Case& c : {Case{other, "Match", "Match (1)"}, Case{match, "Match", "Match (2)"},
                          Case{other, "", "Match (1)"}, Case{other, "Fresh", "Fresh"}}) {
        p.openRenamePopup(c.id);
        ASSERT_TRUE(p.organise.textPopup);
        p.organise.textPopup->finish(c.entered);
        pump([] { return false; }, 3);
        EXPECT_EQ(nameOf(c.id), c.stored) << c.entered;
    }
    // The menu of a video; the tagging entry asks the program for its category once the
    // menu's callback has returned.
    p.showMediaMenu(match);
    std::vector<u32> ids = menuIds();
    EXPECT_EQ(ids.front(), static_cast<u32>(CID::cutVideoClip));
    EXPECT_EQ(ids.back(), static_cast<u32>(CID::moveToTrash));
    MediaMenuContext context;
    context.clicked = match;
    context.addressed = {match};
    context.count = 1;
    p.onMediaMenuEntry(context, CID::goToTagging);
    EXPECT_TRUE(host.categories.empty());
    pump([&] { return !host.categories.empty(); }, 5);
    ASSERT_EQ(host.categories.size(), 1u);
    EXPECT_EQ(host.categories[0].kind, workspace::CategoryKind::tagging);
    EXPECT_EQ(host.categories[0].media, match);
}

}  // namespace

namespace {

// A decoded picture of a pitch with a coloured band, as a rendered thumbnail would arrive.
CellThumbnail organisePitch(int seed) {
    CellThumbnail t;
    t.width = 160;
    t.height = 90;
    t.duration = 5400 + static_cast<u64>(seed) * 61;
    t.rgb.resize(static_cast<std::size_t>(t.width * t.height * 3));
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            unsigned char* px = &t.rgb[static_cast<std::size_t>((y * t.width + x) * 3)];
            const bool stripe = ((x + seed * 13) / 20) % 2 == 0;
            px[0] = static_cast<unsigned char>(30 + seed * 50);
            px[1] = static_cast<unsigned char>(stripe ? 140 : 110);
            px[2] = static_cast<unsigned char>(40 + y * 2);
        }
    }
    return t;
}

TEST_F(MediaListOrganiseTest, Picture) {
    Shared<media::Directory> top = ws->rootDirectory();
    Shared<media::Directory> matches = child(top, "Matches");
    matches->setColor(media::Directory::Color{0.25f, 0.6f, 1.0f});
    Shared<media::Directory> training = child(top, "Training");
    training->setColor(media::Directory::Color{0.3f, 0.9f, 0.35f});
    child(matches, "Away games");
    insert("Match day 1 - first half.mp4", "file", "video");
    const MediaID second = insert("Match day 1 - second half.mp4", "file", "video");
    insert("Corner kicks", "cut", "");
    insert("Training session.mp4", "file", "video");
    insert("Line-up.png", "file", "image");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    p.thumbnailSource = [this](WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer) {
        Shared<Watcher> watcher = scope.makeWatcher();
        auto shared = std::make_shared<Func<void(CellThumbnail)>>(std::move(answer));
        root->frameQueue()->post([watcher, shared, id] {
            if (watcher->isValid()) (*shared)(organisePitch(static_cast<int>(id.value % 4)));
        });
    };
    p.setCurrentDirectory(matches);
    p.setCurrentDirectory(top);
    card->reload();
    settle();
    render(20);
    // Two directories and the video whose menu opens: the menu is the one of a single video.
    directoryCell(matches->id())->selected = true;
    directoryCell(training->id())->selected = true;
    cellOf(second)->selected = true;
    p.refreshSelection();
    p.organise.toolbox.setUnfolded(true, true);
    render(5);
    auto thumbnail = cellOf(second)->thumbnailButton.lock();
    ASSERT_TRUE(thumbnail);
    pointer(gui::EventKind::MouseMove, centreOf(*thumbnail), 0);
    p.showMediaMenu(second);
    render(30);
    const guitest::Pixels pixels = render(5);
    pixels.savePng("media_list_organise.png");
    EXPECT_EQ(p.organise.toolbox.textItemsSelected.lock()->getText(), "3 items selected");
    EXPECT_FALSE(menuIds().empty());
    auto tree = p.directoryTree.lock();
    ASSERT_TRUE(tree->find(matches.get()));
    EXPECT_TRUE(tree->find(training.get()));
}

}  // namespace
