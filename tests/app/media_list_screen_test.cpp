// The media list screen: a picked video previews in the player, a moved video asks to be located
// and the chosen file replaces its path and thumbnail, the top panel names the directory, a media
// to reveal is selected half a second later on the program's clock, and a montage opens the video
// editor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/video_player_factory.h"
#include "cards/media_list/card_media_list_private.h"
#include "categories/media_list/media_list_private.h"
#include "categories/media_list/registration.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "support/test_media.h"
#include "welcome_support.h"
#include "workspace/media/assembling.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace/workspace_thumbnail.h"

namespace {

namespace fsys = std::filesystem;

// A second of a small test picture: large enough for the player's lower size limit.
std::string screenVideo() {
    return test_media::generate({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=1", "-pix_fmt", "yuv420p",
                                 "-c:v", "mpeg4", "-f", "mp4"},
                                "mp4");
}

// Records what the screen hands the player.
class RecordingPlayer final : public PlayerHost::Player {
public:
    void setClip(const Shared<clip::Clip>& clip, bool play, bool) override {
        clip_ = clip;
        calls.push_back(clip ? (play ? "clip playing" : "clip") : "empty");
    }
    clip::Clip* clip() const override { return clip_.get(); }
    bool isPlaying() const override { return false; }
    void setPaused(bool) override {}
    void closeQuickDraw() override {}

    std::vector<std::string> calls;

private:
    Shared<clip::Clip> clip_;
};

class MediaListScreenTest : public apptest::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        categories::media_list::registerCategories();
        app::setVideoPlayerFactory([this](gui::Widget&, PlayerHost&, Workspace&) {
            player = std::make_shared<RecordingPlayer>();
            return Shared<PlayerHost::Player>(player);
        });
        startProgram();
        ASSERT_TRUE(program);
        ASSERT_TRUE(run(program->openWorkspace(makeWorkspaceDir("Media ws"), {true, false, true})).isOk());
    }

    void TearDown() override {
        DesktopFixture::TearDown();
        app::setVideoPlayerFactory({});
    }

    Workspace& ws() { return *program->workspace(); }

    Shared<media::File> addVideo(const std::string& path) {
        Shared<media::File> file = workspace::createFileMedia(ws(), {}, false);
        EXPECT_TRUE(file->setPath(path));
        WatcherMaster scope;
        EXPECT_TRUE(run(workspace::mediaSave(ws(), scope, file, {})).ok());
        return file;
    }

    category::MediaList::P& screen() {
        auto* list = dynamic_cast<category::MediaList*>(program->currentCategory());
        EXPECT_NE(list, nullptr);
        return list->impl();
    }

    std::vector<std::string> topPanelTexts() {
        std::vector<gui::Text*> texts;
        collect(*program->topPanel().leftFlow(), texts);
        std::vector<std::string> out;
        for (gui::Text* text : texts) out.push_back(text->getText());
        return out;
    }

    Shared<RecordingPlayer> player;
};

TEST_F(MediaListScreenTest, APickedVideoPreviewsInThePlayer) {
    Shared<media::File> video = addVideo(screenVideo());
    program->openMediaList();
    screen().preview(video->id());
    ASSERT_TRUE(pumpUntil([&] { return player->clip() != nullptr; }));
    EXPECT_EQ(player->calls, (std::vector<std::string>{"empty", "clip playing"}));
    EXPECT_EQ(screen().clip.get(), player->clip());
}

TEST_F(MediaListScreenTest, TheMediaMenusPreviewPlaysTheVideoInAPopup) {
    Shared<media::File> video = addVideo(screenVideo());
    program->openMediaList();
    program->workspace()->taskRunner()->startTask(screen().card->pimpl().showPopupForMedia(video->id()));
    ASSERT_TRUE(pumpUntil([&] { return screen().previewPopup != nullptr; }));
}

TEST_F(MediaListScreenTest, AMovedVideoAsksToBeLocatedAndTheChosenFileReplacesPathAndThumbnail) {
    apptest::TempDir files;
    const std::string moved = files.path() + "/match.mp4";
    fsys::copy_file(screenVideo(), moved);
    Shared<media::File> video = addVideo(moved);
    ThumbnailImage picture;
    picture.width = picture.height = 2;
    picture.stride = 6;
    picture.rgb = uniqdata<unsigned char>(static_cast<unsigned char*>(std::calloc(12, 1)), 12);
    ASSERT_TRUE(workspace::thumbnailSave(ws(), video->id(), picture).has_value());
    fsys::remove(moved);

    program->openMediaList();
    screen().preview(video->id());
    ASSERT_TRUE(pumpUntil([&] { return !all<gui::DialogBox>().empty(); }));
    gui::DialogBox* box = all<gui::DialogBox>()[0];
    EXPECT_EQ(box->titleKind(), gui::NotificationTitle::WARNING);
    std::vector<gui::Text*> texts;
    collect(*box, texts);
    std::string shown;
    for (gui::Text* text : texts) shown += text->getText();
    EXPECT_NE(shown.find("File path: " + moved), std::string::npos) << shown;
    EXPECT_EQ(player->clip(), nullptr);

    press(box, "YES");
    ASSERT_TRUE(pumpUntil([&] { return screen().fileSelector != nullptr; }));
    const std::string found = files.path() + "/found.mp4";
    fsys::copy_file(screenVideo(), found);
    // Looked up again, as the screen's own load gives it.
    Shared<media::Media> loaded;
    run([](Workspace& w, MediaID id, Shared<media::Media>& out) -> co::Task<void> {
        workspace::MediaLoadResult result = co_await workspace::mediaLoad(w, id);
        if (result.ok()) out = result.get();
    }(ws(), video->id(), loaded));
    ASSERT_TRUE(loaded);
    screen().onFileChosen(loaded, {files.path() + "/ignored.mp4", found});
    pump();
    EXPECT_EQ(std::dynamic_pointer_cast<media::File>(loaded)->path(), found) << "the last chosen path";
    EXPECT_FALSE(workspace::thumbnailGetStored(ws(), video->id()).has_value());
    EXPECT_EQ(screen().fileSelector, nullptr);

    screen().preview(video->id());
    ASSERT_TRUE(pumpUntil([&] { return player->clip() != nullptr; }));
}

TEST_F(MediaListScreenTest, TheTopPanelNamesTheDirectory) {
    program->openMediaList();
    // After the card's import tools: a translation key in the root directory; a literal name
    // elsewhere.
    const std::vector<std::string> tools{"MEDIA_LIST.IMPORT_FILES", "MEDIA_LIST.IMPORT_FROM_CLOUD",
                                         "MEDIA_LIST.FIND_MISSING_FILES", "FILE_SELECTOR.CREATE_DIRECTORY"};
    auto withTools = [&](std::string name) {
        std::vector<std::string> texts = tools;
        texts.push_back(std::move(name));
        return texts;
    };
    EXPECT_EQ(topPanelTexts(), withTools("MEDIA_LIST.ROOT_DIRECTORY"));
    Shared<media::Directory> matches = ws().rootDirectory()->addChild();
    matches->setName("Matches");
    screen().card->pimpl().setCurrentDirectory(matches);
    EXPECT_EQ(topPanelTexts(), withTools("Matches /"));
}

TEST_F(MediaListScreenTest, ARevealedMediaIsSelectedHalfASecondLater) {
    Shared<media::File> video = addVideo(screenVideo());
    category::MediaListArgs args;
    args.revealMedia = video->id();
    program->switchCategory(app::CategoryType::mediaList, args);
    // The root's frames fill the list; the program's clock stands still meanwhile.
    ASSERT_TRUE(pumpUntil([&] {
        program->guiRoot()->tick();
        return !screen().card->pimpl().cells.empty();
    }));
    auto selected = [&] {
        for (const auto& cell : screen().card->pimpl().cells)
            if (cell->mediaId && *cell->mediaId == video->id()) return cell->selected;
        return false;
    };
    program->iterate();
    EXPECT_FALSE(selected());
    // An iteration's frame pacing moves the clock on by a few milliseconds itself.
    apptest::fakeNowUs += 400'000;
    program->iterate();
    EXPECT_FALSE(selected());
    apptest::fakeNowUs += 150'000;
    program->iterate();
    EXPECT_TRUE(selected());
}

TEST_F(MediaListScreenTest, OpeningAMontageSwitchesToTheVideoEditorAndAVideoStays) {
    Shared<media::File> video = addVideo(screenVideo());
    Shared<media::Assembling> montage = workspace::createAssemblingMedia(ws(), {});
    WatcherMaster scope;
    ASSERT_TRUE(run(workspace::mediaSave(ws(), scope, montage, {})).ok());
    program->openMediaList();
    category::openMediaEditor(*program, *video);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::mediaList);
    category::openMediaEditor(*program, *montage);
    EXPECT_EQ(program->currentCategoryType(), app::CategoryType::assembling);
    const auto* args = std::any_cast<category::MediaEditorArgs>(&program->categoryArgs());
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->media, montage->id());
}

}  // namespace
