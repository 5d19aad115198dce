// The media list card in a window: dropped files queue for import into the shown directory
// (regular files only, one import at a time), a path the directory already holds reveals its
// media, folded sections outlive the card, and a burst of search edits rebuilds once.

#include <gtest/gtest.h>

#include <fstream>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "clip/clip.h"
#include "clip/frame_draw.h"
#include "gui/widgets/image.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "support/cut_media.h"
#include "util/render/renderer.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

class CardHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    Settings settings;
};

class MediaListCardTest : public guitest::MainWindowPicture {
protected:
    MediaListCardTest() : MainWindowPicture(900, 600) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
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
    EXPECT_TRUE(p.hoverPreview.scrub(videoId, 60, 0, 64));

    p.onCellHoverLeave(good);
    EXPECT_FALSE(iconShown(*good));
    p.onCellHoverEnter(broken);
    tick([&] {
        host.fireTimers();
        return p.hoverPreview.icon() == CellHoverPreview::Icon::error;
    });
    EXPECT_EQ(p.hoverPreview.icon(), CellHoverPreview::Icon::error);
    EXPECT_TRUE(iconShown(*broken));
}

}  // namespace
