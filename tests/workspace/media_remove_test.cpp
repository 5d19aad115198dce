#include <gtest/gtest.h>

#include "program/processing/processing_task.h"
#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_duplicate.h"
#include "workspace/media_load.h"
#include "workspace/media_remove.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/processing/media_bound_task.h"
#include "workspace/soft_assertions.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace_test_support.h"

namespace {

using namespace workspace;
using ws_test::run;
using Clock = std::chrono::system_clock;

class FakeEncoding : public processing::ProcessingTask, public processing::MediaBoundTask {
public:
    explicit FakeEncoding(MediaID media) : media_(media) {}
    processing::TaskStatus status() override { return processing::TaskProgress{0.5f}; }
    MediaID workedMediaId() const override { return media_; }

private:
    MediaID media_;
};

class FakeUpload : public processing::ProcessingTask, public processing::MediaBoundTask {
public:
    explicit FakeUpload(MediaID media) : media_(media) {}
    processing::TaskStatus status() override { return processing::TaskProgress{0.5f}; }
    MediaID workedMediaId() const override { return media_; }

private:
    MediaID media_;
};

// A stream recording into the file of a media.
class FakeStream : public StreamingVideo {
public:
    FakeStream(Workspace& workspace, const media::File& file) : StreamingVideo(workspace) { filePath_ = file.path(); }
};

class MediaRemovalFixture : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        ws->setClock([this] { return now; });
    }

    // A saved media of the kind, named, in the root directory.
    template <class Kind>
    Shared<Kind> saved(Shared<Kind> media, const std::string& name) {
        media->setName(name);
        media->setDirectory(ws->rootDirectory());
        EXPECT_TRUE(run(*ws, mediaSave(*ws, scope, media, {})));
        return media;
    }
    Shared<media::File> video(const std::string& name = "video") {
        Shared<media::File> f = createFileMedia(*ws, {}, true);
        f->setPath(dir.file(name + ".mp4"));
        return saved(f, name);
    }
    Shared<media::Assembling> montageOf(const Shared<media::Media>& source, const std::string& name) {
        Shared<media::Assembling> m = createAssemblingMedia(*ws, {});
        m->addDepend(source->id());
        return saved(m, name);
    }
    std::string count(const std::string& table, MediaID id, const char* column = "media_id") {
        return query("SELECT count(*) FROM " + table + " WHERE " + column + " = " + std::to_string(id.value));
    }

    Clock::time_point now = Clock::time_point(std::chrono::seconds(1'750'000'000));
    WatcherMaster scope;
    Shared<Workspace> ws;
};

// ---- removal ----

class MediaRemoveTest : public MediaRemovalFixture {};

TEST_F(MediaRemoveTest, ReasonsThatRefuseARemoval) {
    Shared<media::File> encoded = video("encoded");
    ws->processingTaskAdd(std::make_shared<FakeEncoding>(encoded->id()));
    EXPECT_EQ(run(*ws, mediaRemove(*ws, encoded->id())).errorText(), "Cannot remove currently encoding media");

    Shared<media::File> uploaded = video("uploaded");
    ws->taskQueues().uploading->add(std::make_shared<FakeUpload>(uploaded->id()));
    EXPECT_TRUE(run(*ws, mediaRemove(*ws, uploaded->id()))) << "only encodings hold a media";

    Shared<media::File> streamed = video("streamed");
    ws->streamingVideos().push_back(std::make_shared<FakeStream>(*ws, *streamed));
    EXPECT_EQ(run(*ws, mediaRemove(*ws, streamed->id())).errorText(),
              "Cannot remove currently streaming media. Stop streaming in the \"Livestream\" tab.");

    EXPECT_EQ(run(*ws, mediaRemove(*ws, MediaID{9999})).errorText(), "Invalid ID");

    Shared<media::File> used = video("used");
    montageOf(used, "Montage A");
    montageOf(used, "Montage B");
    EXPECT_EQ(run(*ws, mediaRemove(*ws, used->id())).errorText(),
              "Cannot remove media, it is used by 2 other item(s):\nMontage A\nMontage B\n");
    EXPECT_EQ(count("media", used->id(), "id"), "1");
}

TEST_F(MediaRemoveTest, AMontageInTheTrashDoesNotHoldItsVideo) {
    Shared<media::File> v = video();
    Shared<media::Assembling> montage = montageOf(v, "Old montage");
    ASSERT_TRUE(run(*ws, mediaMoveToTrash(*ws, montage->id())));
    EXPECT_TRUE(run(*ws, mediaRemove(*ws, v->id())));
}

TEST_F(MediaRemoveTest, RemovalDeletesEveryRowOfTheMediaAndForgetsIt) {
    Shared<media::StaticDrawing> drawing = createStaticDrawingMedia(*ws, {});
    {
        SQLite::Database db = raw();
        db.exec("INSERT INTO static_drawing_images (id, jpeg_data) VALUES (41, x'ff'), (42, x'ff')");
    }
    drawing->setImageId(42);
    saved(drawing, "Board");
    const MediaID id = drawing->id();
    const std::string n = std::to_string(id.value);
    {
        SQLite::Database db = raw();
        db.exec("INSERT INTO taggings (media_id, name) VALUES (" + n + ", 'match')");
        db.exec("INSERT INTO media_trashcan (media_id, created_at) VALUES (" + n + ", '2025-01-01T00:00:00Z')");
        db.exec("INSERT INTO media_resources (media_id, name) VALUES (" + n + ", 'jpeg_thumbnail')");
        db.exec("INSERT INTO media_thumbs (media_id, jpeg_data) VALUES (" + n + ", x'ff')");
        db.exec("INSERT INTO media_metadata (media_id, type) VALUES (" + n + ", 'icon')");
    }
    std::vector<std::pair<TaggingID, EntityChange>> changes;
    ws->taggingsChanged.subscribe(scope, [&](const TaggingID& t, const EntityChange& c) { changes.emplace_back(t, c); });

    ASSERT_TRUE(run(*ws, mediaRemove(*ws, id)));
    for (const char* table : {"taggings", "media_trashcan", "media_resources", "media_thumbs", "media_metadata"})
        EXPECT_EQ(count(table, id), "0") << table;
    EXPECT_EQ(count("media", id, "id"), "0");
    EXPECT_EQ(query("SELECT group_concat(id) FROM static_drawing_images"), "41");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, EntityChange::removed);
    EXPECT_TRUE(ws->loadedMedias().empty());

    Shared<media::StaticDrawing> plain = saved(createStaticDrawingMedia(*ws, {}), "No image");
    EXPECT_TRUE(run(*ws, mediaRemove(*ws, plain->id()))) << "a drawing without an image id";
}

TEST_F(MediaRemoveTest, AFailingStatementLeavesEveryRowInPlace) {
    Shared<media::File> v = video();
    const std::string n = std::to_string(v->id().value);
    raw().exec("INSERT INTO taggings (media_id, name) VALUES (" + n + ", 'match')");
    raw().exec("CREATE TRIGGER refuse BEFORE DELETE ON media_thumbs BEGIN SELECT RAISE(ABORT, 'thumbs are locked'); END");
    raw().exec("INSERT INTO media_thumbs (media_id, jpeg_data) VALUES (" + n + ", x'ff')");
    EXPECT_THROW(run(*ws, mediaRemove(*ws, v->id())), SQLite::Exception);
    EXPECT_EQ(count("media", v->id(), "id"), "1");
    EXPECT_EQ(count("taggings", v->id()), "1") << "the taggings deleted before the failure came back";
}

TEST_F(MediaRemoveTest, BusyNoticeNamesTheEncodingUnlessAskedToSkipIt) {
    host.translations["VIDEO_ENCODER.MEDIA_BUSY"] = "Being encoded";
    host.translations["LIVESTREAM.CUT_BEFORE_DRAWING"] = "Being streamed";
    Shared<media::File> v = video();
    ws->processingTaskAdd(std::make_shared<FakeEncoding>(v->id()));
    EXPECT_TRUE(run(*ws, mediaNotifyBusy(*ws, v->id(), false)));
    EXPECT_FALSE(run(*ws, mediaNotifyBusy(*ws, v->id(), true)));
    ws->streamingVideos().push_back(std::make_shared<FakeStream>(*ws, *v));
    EXPECT_TRUE(run(*ws, mediaNotifyBusy(*ws, v->id(), true)));
    ASSERT_EQ(host.notifications.size(), 2u);
    EXPECT_EQ(host.notifications[0], std::make_pair(NotificationTitle::error, std::string("Being encoded")));
    EXPECT_EQ(host.notifications[1], std::make_pair(NotificationTitle::error, std::string("Being streamed")));
}

// ---- trash ----

class TrashTest : public MediaRemovalFixture {};

TEST_F(TrashTest, MovingToTheTrashKeepsTheFirstTimeAndReloadsTheMedia) {
    Shared<media::File> v = video();
    ASSERT_TRUE(run(*ws, mediaMoveToTrash(*ws, v->id())));
    Shared<media::Directory> trash = ws->trashDirectory();
    EXPECT_EQ(trash->name(), "TRASH.DELETED_MEDIA");
    EXPECT_EQ(query("SELECT dir_id FROM media WHERE id = " + std::to_string(v->id().value)), std::to_string(trash->id()));
    ASSERT_EQ(ws->loadedMedias().size(), 1u);
    Shared<media::Media> reloaded = ws->loadedMedias()[0].media;
    EXPECT_NE(reloaded, v) << "the object in the list is a fresh load";
    EXPECT_EQ(reloaded->directory().lock(), trash);
    EXPECT_TRUE(reloaded->isDirty());
    const std::string first = query("SELECT created_at FROM media_trashcan");

    now += std::chrono::hours(5);
    ASSERT_TRUE(run(*ws, mediaMoveToTrash(*ws, v->id())));
    EXPECT_EQ(query("SELECT created_at FROM media_trashcan"), first);
    EXPECT_EQ(ws->rootDirectory()->childCount(), 1u) << "one trash directory";
}

TEST_F(TrashTest, PurgeRemovesWhatIsFifteenDaysOldAndKeepsTheYounger) {
    Shared<media::File> old = video("old");
    Shared<media::File> young = video("young");
    ASSERT_TRUE(run(*ws, mediaMoveToTrash(*ws, old->id())));
    now += std::chrono::seconds(1);
    ASSERT_TRUE(run(*ws, mediaMoveToTrash(*ws, young->id())));
    now += std::chrono::hours(24 * 15) - std::chrono::seconds(1);  // old: exactly 15 days; young: one second less

    ws_test::LogCapture log;
    run(*ws, mediaTrashRemoveOld(*ws));
    EXPECT_NE(log.take().find("Auto-removing trashed media with ID " + std::to_string(old->id().value)), std::string::npos);
    EXPECT_EQ(count("media", old->id(), "id"), "0");
    EXPECT_EQ(count("media", young->id(), "id"), "1");
}

TEST_F(TrashTest, PurgeSkipsUnreadableTimesAndRefusedRemovals) {
    Shared<media::File> used = video("used");
    Shared<media::File> damaged = video("damaged");
    montageOf(used, "Live montage");
    const std::string longAgo = "2001-01-01T00:00:00Z";
    raw().exec("INSERT INTO media_trashcan VALUES (" + std::to_string(damaged->id().value) + ", '2001-01')");
    raw().exec("INSERT INTO media_trashcan VALUES (" + std::to_string(used->id().value) + ", '" + longAgo + "')");
    ws_test::LogCapture log;
    run(*ws, mediaTrashRemoveOld(*ws));
    const std::string lines = log.take();
    EXPECT_NE(lines.find("Cannot remove media, it is used by 1 other item(s):"), std::string::npos);
    EXPECT_EQ(ws->softAssertions().count(), 1u);
    EXPECT_NE(ws->softAssertions().texts()[0].find("Invalid time: 2001-01"), std::string::npos);
    EXPECT_EQ(count("media", damaged->id(), "id"), "1");
    EXPECT_EQ(count("media", used->id(), "id"), "1");
}

// ---- duplication ----

class MediaDuplicateTest : public MediaRemovalFixture {
protected:
    MediaDuplicateResult duplicate(const Shared<media::Media>& media) {
        return run(*ws, mediaDuplicate(*ws, scope, SRef<media::Media>(media)));
    }
};

TEST_F(MediaDuplicateTest, CopiesAreNamedWithTheFirstFreeNumber) {
    Shared<media::File> v = video();
    Shared<media::Assembling> montage = montageOf(v, "Goals");
    MediaDuplicateResult first = duplicate(montage);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ((*first)->name(), "Goals (1)");
    MediaDuplicateResult second = duplicate(montage);
    ASSERT_TRUE(second);
    EXPECT_EQ((*second)->name(), "Goals (2)");

    const Shared<media::Media>& copy = *first;
    EXPECT_NE(copy->id(), montage->id());
    EXPECT_NE(copy->uuid(), montage->uuid());
    EXPECT_EQ(copy->depends(), montage->depends());
    EXPECT_EQ(query("SELECT name || '|' || depends FROM media WHERE id = " + std::to_string(copy->id().value)),
              "Goals (1)|" + std::to_string(v->id().value));
    EXPECT_EQ(ws->loadedMedias().size(), 2u) << "copies are not added to the loaded list";
}

TEST_F(MediaDuplicateTest, ADrawingCopyIsDrawnOnTheSameSourceInTheSameDirectory) {
    Shared<media::File> v = video();
    Shared<media::DynamicDrawing> drawing = createDynamicDrawingMedia(*ws, {}, v);
    Shared<media::Directory> folder = ws->rootDirectory()->addChild();
    drawing->setName("Offside");
    drawing->setDirectory(folder);
    MediaDuplicateResult copy = duplicate(drawing);
    ASSERT_TRUE(copy) << copy.error().message;
    auto copied = std::dynamic_pointer_cast<media::DynamicDrawing>(*copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->sourceMedia(), v);
    EXPECT_EQ(copied->directory().lock(), folder);
    EXPECT_EQ(query("SELECT dir_id FROM media WHERE id = " + std::to_string(copied->id().value)), std::to_string(folder->id()));
}

TEST_F(MediaDuplicateTest, OtherKindsAreNotSupportedAndNoRowIsAdded) {
    Shared<media::File> v = video();
    Shared<media::Cut> cut = saved(createCutMedia(*ws, {}), "cut");
    const std::string rows = query("SELECT count(*) FROM media");
    EXPECT_EQ(duplicate(v).error().message, "Media type not supported");
    EXPECT_EQ(duplicate(cut).error().message, "Media type not supported");
    EXPECT_EQ(query("SELECT count(*) FROM media"), rows);
}

TEST_F(MediaDuplicateTest, TheQueuedDuplicationDeliversItsCopy) {
    Shared<media::Assembling> montage = montageOf(video(), "Queued");
    Optional<MediaDuplicateResult> delivered;
    mediaDuplicateAsync(*ws, scope, SRef<media::Media>(montage), [&](MediaDuplicateResult r) { delivered.emplace(std::move(r)); });
    EXPECT_FALSE(delivered);
    ws->taskRunner()->poll();
    ASSERT_TRUE(delivered);
    ASSERT_TRUE(*delivered);
    EXPECT_EQ((**delivered)->name(), "Queued (1)");
}

}  // namespace
