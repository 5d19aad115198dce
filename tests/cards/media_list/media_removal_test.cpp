// Removal of media for the media list with a generated video, a cut of it and a montage of both:
// the questions, the passes that take dependants first, NO that removes nothing, the trash versus
// deleting for good, and the video's file left on disk whatever happens.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "cards/media_list/directory_operations.h"
#include "cards/media_list/media_removal.h"
#include "support/test_media.h"
#include "util/co/coro.h"
#include "workspace/media/assembling.h"
#include "workspace/media/cut.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

using namespace media_list;
using ws_test::run;

class ScriptedUi : public MediaRemovalUi {
public:
    std::string translate(std::string_view key) override { return std::string(key); }
    std::string translatePlural(std::string_view key, u32 count) override { return fmt::format("{}[{}]", key, count); }
    co::Task<bool> askYesNo(std::string question) override {
        questions.push_back(std::move(question));
        bool answer = answers.empty() ? false : answers.front();
        if (!answers.empty()) answers.pop_front();
        co_return answer;
    }
    void showError(std::string text) override { errors.push_back(std::move(text)); }
    void notifyWarning(std::string text) override { warnings.push_back(std::move(text)); }

    std::deque<bool> answers;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

class MediaRemovalTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        videoPath = dir.file("match 1 #a.mp4");
        std::filesystem::copy_file(test_media::videoMp4(), videoPath);
        videoSize = std::filesystem::file_size(videoPath);
        video = workspace::createFileMedia(*ws, {}, true);
        video->setPath(videoPath);
        save(video, "Match");
        cut = workspace::createCutMedia(*ws, {});
        cut->setSource(video);
        cut->addDepend(video->id());
        save(cut, "Goal cut");
        montage = workspace::createAssemblingMedia(*ws, {});
        montage->addDepend(video->id());
        montage->addDepend(cut->id());
        save(montage, "Highlights");
    }
    void TearDown() override {
        // Whatever was removed, the file stays as it was.
        EXPECT_TRUE(std::filesystem::exists(videoPath));
        EXPECT_EQ(std::filesystem::file_size(videoPath), videoSize);
    }
    template <class Kind>
    void save(const Shared<Kind>& media, const std::string& name) {
        media->setName(name);
        media->setDirectory(ws->rootDirectory());
        ASSERT_TRUE(run(*ws, workspace::mediaSave(*ws, scope, media, {})));
    }
    bool exists(MediaID id) {
        MediaDescription d;
        return workspace::mediaGetDescription(*ws, id, d);
    }
    Optional<i64> dirOf(MediaID id) {
        MediaDescription d;
        if (!workspace::mediaGetDescription(*ws, id, d)) return {};
        return d.dir_id;
    }

    WatcherMaster scope;
    Shared<Workspace> ws;
    std::string videoPath;
    std::uintmax_t videoSize = 0;
    Shared<media::File> video;
    Shared<media::Cut> cut;
    Shared<media::Assembling> montage;
    ScriptedUi ui;
};

TEST_F(MediaRemovalTest, OneMediaAsksTwiceAndTakesItsDependantsFirst) {
    // NO at the second question removes nothing, not even the media itself.
    ui.answers = {true, false};
    EXPECT_FALSE(run(*ws, removeSingleMedia(*ws, ui, RemoveMethod::deletePermanently, video->id())));
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0], "MEDIA_LIST.DIALOG_BOX_MEDIA_REMOVE") << "no tagging: the key alone";
    EXPECT_EQ(ui.questions[1], "MEDIA_LIST.MEDIA_REMOVE_DEPEND_WARN\n\nGoal cut\nHighlights\n");
    EXPECT_TRUE(exists(video->id()) && exists(cut->id()) && exists(montage->id()));
    // NO at the first question asks nothing more.
    ui.questions.clear();
    ui.answers = {false};
    EXPECT_FALSE(run(*ws, removeSingleMedia(*ws, ui, RemoveMethod::deletePermanently, video->id())));
    EXPECT_EQ(ui.questions.size(), 1u);

    // Into the trash: the montage depends on the cut, so the cut goes in a later pass.
    ui.answers = {true, true};
    EXPECT_TRUE(run(*ws, removeSingleMedia(*ws, ui, RemoveMethod::moveToTrash, video->id())));
    Shared<media::Directory> trash = ws->trashDirectory();
    EXPECT_EQ(dirOf(video->id()), trash->id());
    EXPECT_EQ(dirOf(cut->id()), trash->id());
    EXPECT_EQ(dirOf(montage->id()), trash->id());
    EXPECT_TRUE(ui.errors.empty());

    // Deleting for good from the trash: trashed media are no dependants any more.
    ui.questions.clear();
    ui.answers = {true};
    EXPECT_TRUE(run(*ws, removeSingleMedia(*ws, ui, RemoveMethod::deletePermanently, montage->id())));
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_FALSE(exists(montage->id()));
    EXPECT_TRUE(exists(video->id()));
}

TEST_F(MediaRemovalTest, ARefusedMediaShowsTheWorkspacesReason) {
    // Without its dependants the video is refused, and the box names them.
    EXPECT_FALSE(run(*ws, removeMediaWithDeps(*ws, ui, RemoveMethod::deletePermanently, video->id(), false)));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0], "ERROR: Cannot remove media, it is used by 2 other item(s):\nGoal cut\nHighlights\n");
    EXPECT_TRUE(exists(video->id()));
}

TEST_F(MediaRemovalTest, SelectionPassesCountAndNameWhatStayed) {
    Shared<media::Directory> emptyDir = createDirectory(*ws, ws->rootDirectory(), "Empty");
    Shared<media::Directory> fullDir = createDirectory(*ws, ws->rootDirectory(), "Full");
    workspace::mediaSetDirectory(*ws, montage->id(), fullDir->id());
    auto removeDir = [this](i64 id) { return media_list::removeDirectory(*ws, ws->findDirectory(id)); };

    // The video first in cell order: it fails in the first pass (its cut is still there), then
    // goes; the montage is not selected and holds both back.
    SelectedItems items{{video->id(), cut->id()}, {emptyDir->id(), fullDir->id()}, 4};
    EXPECT_EQ(selectionQuestion(*ws, ui, RemoveMethod::moveToTrash, items.media), "ARE_YOU_SURE");
    EXPECT_EQ(selectionQuestion(*ws, ui, RemoveMethod::deletePermanently, items.media),
              "MEDIA_LIST.SELECTION.REMOVE_ARE_YOU_SURE");
    RemoveResult result = run(*ws,
                              removeSelectedItemsProcess(*ws, ui, RemoveMethod::deletePermanently, items, removeDir));
    EXPECT_EQ(result.total, 4u);
    EXPECT_EQ(result.removed, 1u) << "only the empty directory";
    EXPECT_TRUE(exists(video->id()) && exists(cut->id()));
    EXPECT_FALSE(ws->findDirectory(emptyDir->id()));
    EXPECT_TRUE(ws->findDirectory(fullDir->id()));
    const std::string notice = partialRemovalNotice(ui, result);
    EXPECT_EQ(notice.substr(0, notice.find('\n')), "MEDIA_LIST.SELECTION.REMOVED_PARTIALLY");
    EXPECT_NE(notice.find("\nMatch: Cannot remove media, it is used by 2 other item(s): Goal cut Highlights"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("\nGoal cut: Cannot remove media, it is used by 1 other item(s): Highlights"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("\nMEDIA_LIST.CANNOT_REMOVE_DIRECTORY_NOT_EMPTY"), std::string::npos);

    // With the montage selected too everything goes, dependants in later passes, then the
    // directory that is empty by then.
    SelectedItems all{{video->id(), cut->id(), montage->id()}, {fullDir->id()}, 4};
    result = run(*ws, removeSelectedItemsProcess(*ws, ui, RemoveMethod::moveToTrash, all, removeDir));
    EXPECT_EQ(result.removed, 4u);
    EXPECT_TRUE(result.stayed.empty());
    const i64 trashId = ws->trashDirectory()->id();
    EXPECT_EQ(dirOf(video->id()), trashId);
    EXPECT_EQ(dirOf(montage->id()), trashId);
    EXPECT_FALSE(ws->findDirectory(fullDir->id()));
}

TEST(MediaRemovalTextTest, TagLinesAndCountMarks) {
    ScriptedUi ui;
    EXPECT_EQ(describeDataToDelete(ui, 0), "");
    EXPECT_EQ(describeDataToDelete(ui, 12),
              "§#FF4444;MEDIA_LIST.THIS_ACTION_WILL_DELETE\n§#FF9999;12 STATISTICS.TAGS[12]§#FFFFFF;");
    struct StarUi : ScriptedUi {
        std::string translate(std::string_view key) override {
            return key == "MEDIA_LIST.SELECTION.REMOVED_PARTIALLY" ? "Removed * of * (*)" : std::string(key);
        }
    } stars;
    RemoveResult result{3, 2, {"Clip: Invalid ID"}};
    EXPECT_EQ(partialRemovalNotice(stars, result), "Removed 2 of 3 (*)\nClip: Invalid ID");
}

}  // namespace
