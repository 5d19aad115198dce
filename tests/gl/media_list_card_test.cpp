// The media list card in a window: dropped files queue for import into the shown directory
// (regular files only, one import at a time), a path the directory already holds reveals its
// media, folded sections outlive the card, and a burst of search edits rebuilds once; every kind
// section has its English title (media_list_kind_sections.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/card_media_list.h"
#include "cards/cloud/storage_usage_bar.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/media_list/media_list_popups.h"
#include "gui/menus/dropdown_list.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tree.h"
#include "clip/clip.h"
#include "clip/frame_draw.h"
#include "gui/widgets/image.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/rectangle.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "support/cut_media.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

// The top panel's tool box as the card fills it.
struct RecordedToolbox : workspace::TopPanelToolbox {
    struct Button {
        std::string key;
        std::string icon;
        Func<void()> onClick;
    };
    void addButton(std::string_view key, std::string_view icon, Func<void()> onClick) override {
        buttons.push_back({std::string(key), std::string(icon), std::move(onClick)});
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const Button& button : buttons) out.push_back(button.key);
        return out;
    }
    void click(std::string_view key) {
        for (Button& button : buttons)
            if (button.key == key) button.onClick();
    }
    int side = -1;
    int order = -1;
    std::vector<Button> buttons;
};

class CardHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    gui::Widget* programTopWidget() override { return top; }
    Shared<workspace::TopPanelToolbox> addTopPanelToolbox(int side, int order) override {
        auto toolbox = std::make_shared<RecordedToolbox>();
        toolbox->side = side;
        toolbox->order = order;
        toolboxes.push_back(toolbox);
        return toolbox;
    }
    Settings settings;
    gui::Widget* top = nullptr;
    std::vector<Weak<RecordedToolbox>> toolboxes;
};

class MediaListCardTest : public guitest::MainWindowPicture {
protected:
    MediaListCardTest() : MainWindowPicture(900, 600) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        host.top = root.get();
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {900, 600});
    }
    void TearDown() override {
        card.reset();
        host.clipRenderer = nullptr;
        host.clipShader = nullptr;
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    void insert(const std::string& name, const char* type, const char* fileType, i64 dirId = 0) {
        SQLite::Database db(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(db, "INSERT INTO media (name, type, m_file_type, dir_id) VALUES (?, ?, ?, ?)");
        statement.bind(1, name);
        statement.bind(2, type);
        statement.bind(3, fileType);
        statement.bind(4, static_cast<int64_t>(dirId));
        statement.exec();
    }

    std::string makeFile(const std::string& name) {
        const std::string path = dir.file(name);
        std::ofstream(path) << "not really a video";
        return path;
    }

    // Frames and the workspace's runner until `done` or a few seconds have passed.
    template <class Done>
    void pump(Done done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            render(1);
            ws->taskRunner()->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Frames until the card's listing has been worked off.
    void settle() {
        bool ready = false;
        WatcherMaster scope;
        card->onListReady.subscribe(scope, [&] { ready = true; });
        pump([&] { return ready; });
        render(1);
    }
    Shared<media::Directory> child(const std::string& name, bool trash = false) {
        Shared<media::Directory> directory = ws->rootDirectory()->addChild();
        directory->setName(name);
        directory->setTrash(trash);
        return directory;
    }

    ws_test::TempDir dir;
    CardHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<CardMediaList> card;
};

TEST_F(MediaListCardTest, DroppedFilesImportOneAtATimeIntoTheShownDirectory) {
    Shared<media::Directory> season = ws->rootDirectory()->addChild();
    season->setName("Season");
    ws->setCurrentDirectory(season);
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    struct Import {
        std::string path;
        i64 directory;
    };
    std::vector<Import> imports;
    int running = 0;
    int maxRunning = 0;
    p.pathImporter = [&](std::string path) -> co::Task<bool> {
        return [](CardMediaListPimpl* card, std::vector<Import>* imports, int* running, int* maxRunning,
                  std::string path) -> co::Task<bool> {
            ++*running;
            *maxRunning = std::max(*maxRunning, *running);
            co_await co::delay(3);
            imports->push_back({path, card->model.currentDirectory()->id()});
            --*running;
            if (path.ends_with("broken.mp4")) throw std::runtime_error("cannot read the file");
            co_return true;
        }(&p, &imports, &running, &maxRunning, std::move(path));
    };
    int finished = 0;
    WatcherMaster owner;
    card->onImportFinished.subscribe(owner, [&] { ++finished; });

    const std::string a = makeFile("a.mp4");
    const std::string broken = makeFile("broken.mp4");
    const std::string b = makeFile("b.mp4");
    for (const std::string& path : {a, dir.str(), broken, dir.file("gone.mp4"), b}) {
        gui::Event drop = gui::Event::of(gui::EventKind::FileDropped);
        drop.drop.path = path.c_str();
        EXPECT_TRUE(p.onListEvent(drop));
    }
    pump([&] { return finished > 0; });
    ASSERT_EQ(imports.size(), 3u) << "the folder and the missing file are not queued";
    EXPECT_EQ(imports[0].path, a);
    EXPECT_EQ(imports[1].path, broken);
    EXPECT_EQ(imports[2].path, b) << "an import that throws does not block the next";
    for (const Import& import : imports) EXPECT_EQ(import.directory, season->id());
    EXPECT_EQ(maxRunning, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.importQueue.importing());

    // The file selector's choice goes through the same queue, in the selector's order.
    host.settings.native_file_dialogs = false;  // the program's own dialog, no desktop process
    card->importFiles();
    EXPECT_TRUE(p.importDialog);
    imports.clear();
    p.onImportDialogResult({b, a});
    pump([&] { return finished > 1 && !p.importDialog; });
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[0].path, b);
    EXPECT_EQ(imports[1].path, a);
    EXPECT_EQ(finished, 2);
}

TEST_F(MediaListCardTest, ADuplicatePathIsRevealedAndAnnounced) {
    insert("first.mp4", "file", "video");
    insert("second.mp4", "file", "video");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    pump([&] { return card->listedMediaIds().size() == 2; });
    Shared<media::Media> existing = std::make_shared<media::File>(*ws, MediaID{2}, false);
    std::vector<MediaID> announced;
    WatcherMaster owner;
    card->onMediaImported.subscribe(owner, [&](const Shared<media::Media>& m) { announced.push_back(m->id()); });
    p.onExistingMedia(existing);
    EXPECT_EQ(announced, std::vector<MediaID>{MediaID{2}});
    pump([&] { return !p.model.jobs().revealPending(); });
    ASSERT_EQ(card->listedMediaIds().size(), 2u);
    bool selected = false;
    for (const auto& cell : p.cells) {
        if (cell->mediaId == MediaID{2}) {
            selected = cell->selected;
        } else if (cell->mediaId) {
            EXPECT_FALSE(cell->selected);
        }
    }
    EXPECT_TRUE(selected);
}

TEST_F(MediaListCardTest, FoldedSectionsOutliveTheCardAndSearchEditsRebuildOnce) {
    insert("clip.mp4", "file", "video");
    insert("cut", "cut", "");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    pump([&] { return card->listedMediaIds().size() == 2; });
    CardMediaListPimpl& p = card->pimpl();
    ASSERT_TRUE(p.groupBoxes.contains("Videos"));
    p.groupBoxes.at("Videos")->setFolded(true, false);
    card.reset();
    EXPECT_TRUE(host.settings.media_list_folded_group_boxes.contains("MEDIA_FILE_TYPE.VIDEO"));

    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& q = card->pimpl();
    pump([&] { return card->listedMediaIds().size() == 2; });
    EXPECT_TRUE(q.groupBoxes.at("Videos")->isFolded());
    EXPECT_FALSE(q.groupBoxes.at("Cut")->isFolded());

    q.toggleSearch();
    auto box = q.searchBox.lock();
    ASSERT_TRUE(box && box->isVisible());
    const u64 framesBefore = q.frames;
    int rebuilds = 0;
    auto rebuild = std::move(q.frameSteps.rebuild);
    q.frameSteps.rebuild = [&] {
        ++rebuilds;
        rebuild();
    };
    for (const char* text : {"c", "cu", "cut"}) box->setText(text, true);
    pump([&] { return q.frames > framesBefore + 3; });
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(card->listedMediaIds(), std::vector<MediaID>{MediaID{2}});
}

TEST_F(MediaListCardTest, EveryKindSectionShowsItsEnglishTitle) {
    insert("clip.mp4", "file", "video");
    insert("still.png", "file", "image");
    insert("notes.txt", "file", "");
    insert("cut", "cut", "");
    insert("drawing", "dynamic_drawing", "");
    insert("board", "tactical_board", "");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    pump([&] { return card->listedMediaIds().size() == 6; });
    CardMediaListPimpl& p = card->pimpl();
    std::vector<std::string> titles;
    for (const auto& [title, box] : p.groupBoxes) titles.push_back(title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Cut", "Dynamic drawing", "Files", "Image", "Tactical board", "Videos"}));
    render(5).savePng("media_list_kind_sections.png");

    // The untyped files' section is still remembered under its own key.
    ASSERT_TRUE(p.groupBoxes.contains("Files"));
    p.groupBoxes.at("Files")->setFolded(true, false);
    card.reset();
    EXPECT_TRUE(host.settings.media_list_folded_group_boxes.contains("MEDIA_FILE_TYPE."));
}

TEST_F(MediaListCardTest, HoverPreviewMakesARealClipToScrubAndShowsTheErrorIconWithoutOne) {
    const std::string video = cut_media::fixtureMp4();
    if (video.empty()) GTEST_SKIP() << "ffmpeg cannot generate the test video";
    clip::YuvShader shader;
    ASSERT_TRUE(Renderer::instance());
    ASSERT_TRUE(shader.create(*Renderer::instance()));
    host.clipRenderer = Renderer::instance();
    host.clipShader = &shader;
    host.streamProbe = [](std::string_view) { return media::FileType::video; };
    // A row without media data: it cannot be loaded, so no clip can be made of it.
    insert("Broken", "file", "video");

    // Clips load on the workspace's tick, as in the program's loop.
    auto tick = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            render(1);
            ws->tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    // The video comes in through the card's own import, as a dropped file.
    WatcherMaster scope;
    bool imported = false;
    card->onImportFinished.subscribe(scope, [&] { imported = true; });
    gui::Event drop = gui::Event::of(gui::EventKind::FileDropped);
    drop.drop.path = video.c_str();
    EXPECT_TRUE(p.onListEvent(drop));
    tick([&] { return imported && card->listedMediaIds().size() == 2; });
    ASSERT_TRUE(imported);
    ASSERT_EQ(card->listedMediaIds().size(), 2u);
    std::vector<MediaID> listed = card->listedMediaIds();
    std::sort(listed.begin(), listed.end(), [](MediaID a, MediaID b) { return a.value < b.value; });
    const MediaID brokenId = listed[0];
    const MediaID videoId = listed[1];
    auto cellOf = [&](MediaID id) -> Shared<MediaListCell> {
        for (const auto& cell : p.cells)
            if (cell->mediaId == id) return cell;
        return nullptr;
    };
    Shared<MediaListCell> good = cellOf(videoId);
    Shared<MediaListCell> broken = cellOf(brokenId);
    ASSERT_TRUE(good && broken);
    auto iconShown = [](const MediaListCell& cell) {
        auto icon = cell.previewIcon.lock();
        return icon && icon->isVisible();
    };

    p.onCellHoverEnter(good);
    EXPECT_EQ(p.hoverPreview.icon(), CellHoverPreview::Icon::none);
    tick([&] {
        host.fireTimers();
        return p.hoverPreview.icon() == CellHoverPreview::Icon::play ||
               p.hoverPreview.icon() == CellHoverPreview::Icon::error;
    });
    ASSERT_EQ(p.hoverPreview.icon(), CellHoverPreview::Icon::play);
    ASSERT_TRUE(p.hoverPreview.clip());
    EXPECT_TRUE(iconShown(*good));
    // The preview picture waits, hidden, over the thumbnail until the pointer scrubs.
    auto preview = p.previewPicture.lock();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->isVisible());
    auto thumbnail = good->thumbnailButton.lock();
    const float left = thumbnail->getAbsolutePosition().x;
    const float width = thumbnail->getInnerWidth();
    p.previewPointerX = width * 0.75f;
    EXPECT_TRUE(p.hoverPreview.scrub(videoId, left + width * 0.75f, left, width));
    tick([&] { return preview->isVisible(); });
    ASSERT_TRUE(preview->isVisible()) << "the scrubbed frame is drawn into the cell";
    ASSERT_TRUE(p.previewFramebuffer && p.previewFramebuffer->isCreated());
    EXPECT_FALSE(p.hoverPreview.redrawPending());
    EXPECT_NEAR(p.previewMarker.lock()->position.x, width * 0.75f - 1.0f, 0.5f);
    render(2).savePng("media_list_hover.png");

    p.onCellHoverLeave(good);
    EXPECT_FALSE(p.previewPicture.lock()) << "leaving the cell removes the preview";
    EXPECT_FALSE(iconShown(*good));
    p.onCellHoverEnter(broken);
    tick([&] {
        host.fireTimers();
        return p.hoverPreview.icon() == CellHoverPreview::Icon::error;
    });
    EXPECT_EQ(p.hoverPreview.icon(), CellHoverPreview::Icon::error);
    EXPECT_TRUE(iconShown(*broken));
}

TEST_F(MediaListCardTest, ToolboxButtonsReachImportCloudAndFinder) {
    host.settings.native_file_dialogs = false;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    ASSERT_EQ(host.toolboxes.size(), 1u);
    Shared<RecordedToolbox> toolbox = host.toolboxes[0].lock();
    ASSERT_TRUE(toolbox);
    EXPECT_EQ(toolbox->side, 0);
    EXPECT_EQ(toolbox->order, 1);
    EXPECT_EQ(toolbox->keys(), (std::vector<std::string>{"MEDIA_LIST.IMPORT_FILES", "MEDIA_LIST.IMPORT_FROM_CLOUD",
                                                         "MEDIA_LIST.FIND_MISSING_FILES",
                                                         "FILE_SELECTOR.CREATE_DIRECTORY"}));
    toolbox->click("MEDIA_LIST.IMPORT_FILES");
    EXPECT_TRUE(p.importDialog);
    toolbox->click("MEDIA_LIST.IMPORT_FROM_CLOUD");
    EXPECT_TRUE(p.cloudBrowser) << "the browser's slot holds the (empty) stand-in";
    EXPECT_FALSE(p.missingMediaFinder.isOpen());
    toolbox->click("MEDIA_LIST.FIND_MISSING_FILES");
    EXPECT_TRUE(p.missingMediaFinder.isOpen());
    EXPECT_EQ(p.missingMediaFinder.missingCount(), 0u);
    toolbox.reset();
    // The tool box leaves the top panel with the card; a compact card has no finder button.
    card.reset();
    EXPECT_TRUE(host.toolboxes[0].expired());
    CardMediaListParams compact;
    compact.compact = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(compact));
    ASSERT_EQ(host.toolboxes.size(), 2u);
    EXPECT_EQ(host.toolboxes[1].lock()->keys(),
              (std::vector<std::string>{"MEDIA_LIST.IMPORT_FILES", "MEDIA_LIST.IMPORT_FROM_CLOUD"}));
}

TEST_F(MediaListCardTest, FilterPopupSetsKindOrderAndOptionsAndAccent) {
    insert("clip.mp4", "file", "video");
    insert("still.jpg", "file", "image");
    insert("cut", "cut", "");
    CardMediaListParams params;
    params.sortMode = 0;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(params));
    CardMediaListPimpl& p = card->pimpl();
    settle();
    ASSERT_EQ(card->listedMediaIds().size(), 3u);
    auto accent = [&] { return p.filterButton.lock()->isAccent(); };

    p.openFilterPopup();
    ASSERT_TRUE(p.filterPopup);
    MediaListFilterPopup* first = p.filterPopup.get();
    EXPECT_EQ(first->kindDropdown().items().size(), 11u);
    EXPECT_EQ(first->kindDropdown().getSelectedKey(), "no_filter");
    EXPECT_EQ(first->mediaSortDropdown().getSelectedKey(), "date_oldest_to_newest") << "the setting, not the override";
    first->onFilterSelected("video");
    EXPECT_EQ(p.model.filter().kindFilterType, Optional<int>(1));
    EXPECT_EQ(p.model.filter().kindFilterFileType, Optional<u8>(u8{1}));
    EXPECT_TRUE(accent());
    settle();
    EXPECT_EQ(card->listedMediaIds(), std::vector<MediaID>{MediaID{1}});
    // An empty result says that nothing passed the filter, not that the directory is empty.
    first->onFilterSelected("assembling");
    settle();
    auto emptyText = [&]() -> std::string {
        auto state = p.emptyState.lock();
        if (!state || state->children.size() < 2) return {};
        auto text = std::dynamic_pointer_cast<gui::Text>(state->children[1]);
        bool key = false;
        return text ? text->getText(&key) : std::string();
    };
    EXPECT_EQ(emptyText(), "MEDIA_LIST.NOTHING_FOUND");

    // Opening again replaces the popup, which shows the chosen kind.
    p.openFilterPopup();
    EXPECT_EQ(p.filterPopup->kindDropdown().getSelectedKey(), "assembling");
    p.filterPopup->onFilterSelected("no_filter");
    EXPECT_FALSE(p.model.filter().kindFilterType.has_value());
    EXPECT_FALSE(p.model.filter().kindFilterFileType.has_value());
    EXPECT_FALSE(accent());
    p.filterPopup->recursiveBox().setState(true, true);
    render(1);
    EXPECT_TRUE(p.model.recursive.value);
    EXPECT_TRUE(accent()) << "the recursive listing keeps the filter button accented";
    p.filterPopup->recursiveBox().setState(false, true);
    render(1);
    p.filterPopup->taggingBox().setState(true, true);
    render(1);
    EXPECT_TRUE(p.model.filter().withTaggingOnly);
    EXPECT_TRUE(accent());
    p.filterPopup->taggingBox().setState(false, true);
    render(1);

    // Choosing an order replaces the host's override and goes into the settings.
    host.settings.modified = false;
    p.filterPopup->onMediaSortChosen("not_an_order");
    EXPECT_EQ(p.model.params().sortMode, Optional<int>(0));
    p.filterPopup->onMediaSortChosen("name_z_a");
    EXPECT_FALSE(p.model.params().sortMode.has_value());
    EXPECT_EQ(host.settings.media_list_sort_mode, SortMode::NameZA);
    EXPECT_TRUE(host.settings.modified);
    p.filterPopup->onDirectorySortChosen("name_a_z");
    EXPECT_EQ(host.settings.media_list_dir_sort_mode, SortMode::NameAZ);

    // A card that lists only tagged media keeps its tagging option fixed.
    card.reset();
    CardMediaListParams tagged;
    tagged.onlyWithTagging = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(tagged));
    card->pimpl().openFilterPopup();
    EXPECT_TRUE(card->pimpl().filterPopup->taggingBox().getState());
    EXPECT_FALSE(card->pimpl().filterPopup->taggingBox().isEnabled());
}

TEST_F(MediaListCardTest, ViewPopupZoomsInStepsAndBindsTheLoop) {
    struct Step {
        float from;
        int steps;
        float to;
    };
    for (const Step& step : {Step{1.0f, 1, 1.1f}, Step{1.0f, -1, 0.9f}, Step{1.4f, 1, 1.4f}, Step{0.7f, -1, 0.7f},
                             Step{1.37f, 1, 1.4f}, Step{0.75f, -1, 0.7f}})
        EXPECT_FLOAT_EQ(MediaListVariousPopup::steppedZoom(step.from, step.steps), step.to)
            << step.from << " by " << step.steps;

    insert("clip.mp4", "file", "video");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    settle();
    p.openViewPopup();
    ASSERT_TRUE(p.viewPopup);
    p.viewPopup->zoomBy(1);
    EXPECT_FLOAT_EQ(host.settings.media_list_global_zoom, 1.1f);
    settle();
    EXPECT_FLOAT_EQ(p.cellSize[0], 128.0f * 1.1f) << "the rebuild takes the new zoom";
    EXPECT_TRUE(card->loopOption().value);
    p.viewPopup->loopBox().setState(false, true);
    render(1);
    EXPECT_FALSE(card->loopOption().value);
}

TEST_F(MediaListCardTest, TrashNoticeEmptyDirectoryTextAndTheDirectoryTree) {
    Shared<media::Directory> season = child("Season");
    Shared<media::Directory> week = season->addChild();
    week->setName("Week 1");
    Shared<media::Directory> trash = child("Deleted media", true);
    Shared<media::Directory> empty = child("Empty");
    insert("clip.mp4", "file", "video", season->id());
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    settle();
    EXPECT_FALSE(p.emptyState.lock()) << "the root shows its directories";

    // The tree: the root's children in stored order, without the trash, all closed.
    gui::Tree& tree = *p.directoryTree.lock();
    gui::TreeNode& root = tree.getRoot();
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.child(0).name(), "Season");
    EXPECT_EQ(root.child(1).name(), "Empty");
    EXPECT_TRUE(root.child(0).isExpandable());
    EXPECT_FALSE(root.child(1).isExpandable());
    EXPECT_EQ(root.child(0).childCount(), 0u);
    EXPECT_TRUE(root.isSelected());

    // A directory under a closed node: nothing to highlight.
    p.setCurrentDirectory(week);
    EXPECT_EQ(tree.find(week.get()), nullptr);
    tree.forEach([](gui::TreeNode* node) { EXPECT_FALSE(node->isSelected()); });
    // Navigating into a directory with children opens its node and highlights it; the open state
    // lives in the directory and comes back with a rebuilt tree.
    p.setCurrentDirectory(season);
    ASSERT_NE(tree.find(season.get()), nullptr);
    EXPECT_TRUE(tree.find(season.get())->isSelected());
    EXPECT_FALSE(season->isCollapsed());
    ASSERT_NE(tree.find(week.get()), nullptr);
    p.rebuildDirectoryTree();
    ASSERT_NE(tree.find(week.get()), nullptr);
    EXPECT_TRUE(tree.find(season.get())->isSelected());
    tree.find(season.get())->collapse();
    EXPECT_TRUE(season->isCollapsed());
    EXPECT_EQ(tree.find(week.get()), nullptr);

    // A directory without entries says so once its listing is done.
    p.setCurrentDirectory(empty);
    p.rebuildList(true);
    settle();
    auto state = p.emptyState.lock();
    ASSERT_TRUE(state);
    bool key = false;
    auto text = std::dynamic_pointer_cast<gui::Text>(state->children.at(1));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getText(&key), "MEDIA_LIST.EMPTY_DIRECTORY");
    EXPECT_TRUE(key);
    p.setCurrentDirectory(season);
    p.rebuildList(true);
    settle();
    EXPECT_FALSE(p.emptyState.lock());

    // The trash, in a card that shows it: its node keeps its stored place, and its list opens
    // with the notice row above the directories.
    card.reset();
    CardMediaListParams withTrash;
    withTrash.showTrash = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(withTrash));
    CardMediaListPimpl& q = card->pimpl();
    gui::TreeNode& root2 = q.directoryTree.lock()->getRoot();
    ASSERT_EQ(root2.childCount(), 3u);
    EXPECT_EQ(root2.child(1).name(), "Deleted media");
    q.setCurrentDirectory(trash);
    q.rebuildList(true);
    settle();
    auto flow = q.flowList.lock();
    ASSERT_TRUE(flow && !flow->children.empty());
    auto notice = std::dynamic_pointer_cast<gui::Flow>(flow->children.front());
    ASSERT_TRUE(notice);
    ASSERT_EQ(notice->children.size(), 2u);
    auto noticeText = std::dynamic_pointer_cast<gui::Text>(notice->children[1]);
    ASSERT_TRUE(noticeText);
    EXPECT_EQ(noticeText->getText(&key), "Media in this directory are deleted for good after 14 days.");
    render(2).savePng("media_list_trash.png");
}

TEST_F(MediaListCardTest, RubberBandSelectsTheCellsItTouchesInEitherDirection) {
    insert("a.mp4", "file", "video");
    insert("b.mp4", "file", "video");
    insert("c.mp4", "file", "video");
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    settle();
    render(2);
    ASSERT_EQ(p.cells.size(), 3u);
    auto corner = [&](int index) { return p.cells[index]->thumbnailButton.lock()->getAbsolutePosition(); };
    auto selected = [&] {
        std::vector<bool> flags;
        for (const auto& cell : p.cells) flags.push_back(cell->selected);
        return flags;
    };
    // Drawn from the middle of the second cell back up to the first one's corner.
    const Vec2f from = corner(1) + Vec2f{20, 20};
    const Vec2f to = corner(0) - Vec2f{4, 4};
    p.selectInRectangle(from, to - from, false);
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(p.cells[0]->checkBox.lock()->getState());
    // The third alone: it replaces the selection, or with Ctrl held joins it.
    p.selectInRectangle(corner(2) + Vec2f{10, 10}, {4, 4}, true);
    EXPECT_EQ(selected(), (std::vector<bool>{true, true, true}));
    p.selectInRectangle(corner(2) + Vec2f{10, 10}, {4, 4}, false);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    // A folded section keeps its cells' state.
    p.cells[0]->groupBox->setFolded(true, false);
    p.selectInRectangle({0, 0}, {1, 1}, false);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
}

TEST_F(MediaListCardTest, SearchBoxFoldsAwayWhenLeftEmpty) {
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    auto box = p.searchBox.lock();
    p.toggleSearch();
    render(2);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FLOAT_EQ(box->dimensions.x, 150.0f);
    // Text keeps it open when the focus goes; an empty box folds away.
    box->setText("cut", true);
    root->setFocused(nullptr);
    render(3);
    EXPECT_TRUE(box->isVisible());
    box->setText("", true);
    box->focus();
    root->setFocused(nullptr);
    render(3);
    EXPECT_FALSE(box->isVisible());
    // The button closes an open box, text and all.
    p.toggleSearch();
    box->setText("cut", true);
    p.toggleSearch();
    render(3);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(p.model.filter().searchText.empty());
}

}  // namespace
