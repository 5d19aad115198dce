// The media list card drawn into the main window: media_list.png shows three videos with their
// thumbnails, an image, a cut and a directory cell in kind sections, with the search box open.
// Thumbnails come decoded from the card's thumbnail source, so the GUI thread only uploads them.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include <SQLiteCpp/SQLiteCpp.h>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/image.h"
#include "main_window_picture.h"
#include "program/settings.h"
#include "util/thread_info.h"
#include "workspace/media/directory.h"
#include "workspace/workspace_test_support.h"
#include "workspace/workspace_thumbnail.h"

namespace {

using guitest::Pixels;

constexpr int PictureWidth = 1000;
constexpr int PictureHeight = 760;

class PictureHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    Settings settings;
};

// A decoded picture of a pitch with a coloured band, as a rendered thumbnail would arrive.
CellThumbnail pitchThumbnail(int seed, u64 duration) {
    CellThumbnail t;
    t.width = 160;
    t.height = 90;
    t.duration = duration;
    t.rgb.resize(static_cast<std::size_t>(t.width * t.height * 3));
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            unsigned char* px = &t.rgb[static_cast<std::size_t>((y * t.width + x) * 3)];
            const bool stripe = ((x + seed * 13) / 20) % 2 == 0;
            px[0] = static_cast<unsigned char>(30 + seed * 60);
            px[1] = static_cast<unsigned char>(stripe ? 140 : 110);
            px[2] = static_cast<unsigned char>(40 + (y * 2));
            if (std::abs(x - t.width / 2) < 2 || std::abs(y - t.height / 2) < 2) px[0] = px[1] = px[2] = 235;
        }
    }
    return t;
}

class MediaListPicture : public guitest::MainWindowPicture {
protected:
    MediaListPicture() : MainWindowPicture(PictureWidth, PictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ws = workspace::makeWorkspace(&host, dir.str());
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {PictureWidth, PictureHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }
    void TearDown() override {
        card.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    MediaID insert(const std::string& name, const char* type, const char* fileType) {
        SQLite::Database db(dir.file("workspace.db"), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(
            db, "INSERT INTO media (name, type, m_file_type, m_file_size, dir_id, data) VALUES (?, ?, ?, ?, 0, '{}')");
        statement.bind(1, name);
        statement.bind(2, type);
        statement.bind(3, fileType);
        statement.bind(4, static_cast<int64_t>(734003200));
        statement.exec();
        return MediaID{db.getLastInsertRowid()};
    }

    // Answers every request on a later frame of the GUI thread with a decoded picture, counting
    // requests; nothing is decoded here.
    void useDecodedThumbnails() {
        CardMediaListPimpl& p = card->pimpl();
        p.thumbnailSource = [this](WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer) {
            ++requests;
            Shared<Watcher> watcher = scope.makeWatcher();
            auto shared = std::make_shared<Func<void(CellThumbnail)>>(std::move(answer));
            root->frameQueue()->post([watcher, shared, id, this] {
                if (!watcher->isValid()) return;
                answersOnGuiThread += currentThreadId() == guiThread;
                const int seed = static_cast<int>(id.value % 3);
                (*shared)(pitchThumbnail(seed, id.value == 2 ? 83 : 5400 + static_cast<u64>(id.value) * 61));
            });
        };
    }

    ws_test::TempDir dir;
    PictureHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<CardMediaList> card;
    int requests = 0;
    int answersOnGuiThread = 0;
    ThreadId guiThread = currentThreadId();
};

TEST_F(MediaListPicture, KindSectionsWithThumbnailsAndTheSearchBoxOpen) {
    insert("Match day 1 - first half.mp4", "file", "video");
    insert("Corner kicks", "cut", "");
    insert("Match day 1 - second half.mp4", "file", "video");
    insert("Line-up.png", "file", "image");
    insert("Training session with a rather long name that the cell cuts.mp4", "file", "video");
    ws->rootDirectory()->addChild()->setName("Season 2026");

    CardMediaListParams params;
    params.showTrash = true;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, std::move(params));
    useDecodedThumbnails();
    card->reload();
    card->pimpl().toggleSearch();
    render(40);
    const Pixels pixels = render(10);
    pixels.savePng("media_list.png");

    CardMediaListPimpl& p = card->pimpl();
    EXPECT_EQ(card->listedMediaIds().size(), 5u);
    EXPECT_TRUE(p.groupBoxes.contains("Videos"));
    EXPECT_TRUE(p.groupBoxes.contains("Directories"));
    EXPECT_TRUE(p.groupBoxes.contains("Cut"));
    EXPECT_TRUE(p.searchBox.lock()->isVisible());
    // Videos and the cut asked for thumbnails; the image too (it shows its own picture).
    EXPECT_EQ(requests, 5);
    EXPECT_EQ(answersOnGuiThread, 5);
    EXPECT_EQ(p.thumbnailCache.size(), 5u);
    EXPECT_EQ(p.thumbnailCache.at(MediaID{2}).str_duration, "0:01:23 [Cut]");
    EXPECT_EQ(p.thumbnailCache.at(MediaID{4}).str_duration, "Image");
}

TEST_F(MediaListPicture, TwoHundredMediaLoadWithoutDecodingOrRenderingOnTheGuiThread) {
    // Half of the media have a stored JPEG (decoded road), the other half are rendered.
    std::vector<MediaID> ids;
    for (int i = 0; i < 200; ++i) ids.push_back(insert("Clip " + std::to_string(i), "file", "video"));
    for (std::size_t i = 0; i < ids.size(); i += 2) {
        CellThumbnail t = pitchThumbnail(static_cast<int>(i % 3), 60);
        ThumbnailImage stored;
        stored.width = t.width;
        stored.height = t.height;
        stored.stride = t.width * 3;
        stored.rgb = uniqdata<unsigned char>::allocate(t.rgb.size());
        std::copy(t.rgb.begin(), t.rgb.end(), stored.rgb.data());
        ASSERT_TRUE(workspace::thumbnailSave(*ws, ids[i], stored));
    }
    std::atomic<int> renders{0};
    std::atomic<int> rendersOnGuiThread{0};
    host.thumbnailRenderer = [&](const Shared<media::Media>&, ThumbnailImage& out, const ReadImageSettings&) {
        ++renders;
        rendersOnGuiThread += currentThreadId() == guiThread;
        CellThumbnail t = pitchThumbnail(1, 90);
        out.width = t.width;
        out.height = t.height;
        out.stride = t.width * 3;
        out.rgb = uniqdata<unsigned char>::allocate(t.rgb.size());
        std::copy(t.rgb.begin(), t.rgb.end(), out.rgb.data());
    };
    host.settings.media_list_global_zoom = 0.7f;
    card = std::make_unique<CardMediaList>(*backdrop, *ws, CardMediaListParams{});
    CardMediaListPimpl& p = card->pimpl();
    // The card's own source, counted.
    auto realSource = std::move(p.thumbnailSource);
    p.thumbnailSource = [&](WatcherMaster& scope, MediaID id, Func<void(CellThumbnail)> answer) {
        ++requests;
        realSource(scope, id, std::move(answer));
    };
    const u64 decodesBefore = thumbnailDecodesOnThisThread();
    WatcherMaster owner;
    bool ready = false;
    card->reload();
    card->onListReady.subscribe(owner, [&] { ready = true; });
    auto frame = [&] {
        ws->taskRunner()->poll();
        render(1);
    };
    for (int i = 0; i < 200 && !ready; ++i) frame();
    ASSERT_TRUE(ready);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < 60 || (p.thumbnailCache.size() < static_cast<std::size_t>(requests) &&
                               std::chrono::steady_clock::now() < deadline);
         ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(card->listedMediaIds().size(), 200u);
    // Only the cells drawn so far asked for their pictures.
    EXPECT_GT(requests, 1);
    EXPECT_LT(requests, 200);
    EXPECT_EQ(p.thumbnailCache.size(), static_cast<std::size_t>(requests));
    EXPECT_GT(renders.load(), 0);
    EXPECT_EQ(rendersOnGuiThread.load(), 0);
    EXPECT_EQ(thumbnailDecodesOnThisThread(), decodesBefore);
}

}  // namespace
