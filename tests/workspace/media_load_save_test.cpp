#include <gtest/gtest.h>

#include <fstream>

#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using namespace workspace;
using ws_test::run;

// The least JSON each kind loads from.
const std::string kCutData = "{\"type\":\"cut\",\"submedia\":{}}";
const std::string kBoardData = "{\"player_layout_manager\":{}}";
std::string drawingData(MediaID source) {
    return "{\"dependency_media_id\":" + std::to_string(source.value) +
           ",\"scene\":{},\"camera_pos\":\"0 0 0\",\"camera_transform2\":\"0 0 0 0.628\"}";
}

class MediaLoadTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    MediaID insertRow(const std::string& type, const std::string& dirId, const std::string& data) {
        SQLite::Database db = raw();
        SQLite::Statement insert(db, "INSERT INTO media (type, dir_id, data, name) VALUES (?, " + dirId + ", ?, 'Row')");
        insert.bind(1, type);
        insert.bind(2, data.data(), static_cast<int>(data.size()));
        insert.exec();
        return MediaID{db.getLastInsertRowid()};
    }

    MediaLoadResult load(MediaID id) { return run(*ws, mediaLoad(*ws, id)); }

    Shared<Workspace> ws;
};

TEST_F(MediaLoadTest, FailuresAreErrorTexts) {
    struct Case {
        std::string type;
        std::string dirId;
        std::string data;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"cut", "NULL", kCutData, "Media directory not found"},
        {"cut", "77", kCutData, "Media directory not found"},
        {"cut", "0", "{}", ""},
        {"cut", "0", "", "Media data fetch failure"},
        {"cut", "0", "[1,2]", "Invalid media JSON"},
        {"cut", "0", "{broken", "Invalid media JSON"},
        {"unknown", "0", "{}", "Unknown media type"},
        {"montage", "0", "{}", "Unknown media type"},
        {"dynamic_drawing", "0", "{}", "Invalid media JSON"},
        {"dynamic_drawing", "0", "{\"dependency_media_id\":999}", "Cannot fetch media description (Media removed?)"},
    };
    for (const Case& c : cases) {
        MediaLoadResult r = load(insertRow(c.type, c.dirId, c.data));
        EXPECT_FALSE(r) << c.type << " " << c.data;
        EXPECT_EQ(r.errorText(), c.error) << c.type << " " << c.data;
    }
    EXPECT_EQ(load(MediaID{12345}).errorText(), "Cannot fetch media description (Media removed?)");
    EXPECT_TRUE(ws->loadedMedias().empty());
}

TEST_F(MediaLoadTest, ALoadedMediaIsSharedAndItsRowColumnsApplied) {
    const MediaID id = insertRow("file", "0", "{\"type\":\"file\",\"absolute_path\":\"L3RtcC9tYXRjaC5tcDQ=\"}");
    raw().exec("UPDATE media SET name = 'Match', m_file_type = 'image', m_file_size = 512, cloud_connected = 0, "
               "uuid = x'0102030405060708090a0b0c0d0e0f10' WHERE id = " + std::to_string(id.value));
    MediaLoadResult first = load(id);
    ASSERT_TRUE(first) << first.errorText();
    auto file = std::dynamic_pointer_cast<media::File>(first.get());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name(), "Match");
    EXPECT_EQ(file->path(), "/tmp/match.mp4");
    EXPECT_EQ(file->fileType().value_or(media::FileType::none), media::FileType::image);
    EXPECT_EQ(file->fileSize(), 512u);
    EXPECT_EQ(file->uuid().uuid.bytes[0], 0x01);
    EXPECT_EQ(file->directory().lock(), ws->rootDirectory());

    raw().exec("DELETE FROM media WHERE id = " + std::to_string(id.value));
    MediaLoadResult second = load(id);
    ASSERT_TRUE(second) << "served from the loaded list without touching the database";
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(ws->loadedMedias().size(), 1u);
}

TEST_F(MediaLoadTest, SizeAppliesOnlyToFilesAndTacticalBoardsKeepTheirFlag) {
    const MediaID file = insertRow("file", "0", "{}");
    const MediaID cut = insertRow("cut", "0", kCutData);
    const MediaID board = insertRow("tactical_board", "0", kBoardData);
    raw().exec("UPDATE media SET m_file_size = 0 WHERE id = " + std::to_string(file.value));
    raw().exec("UPDATE media SET m_file_size = 900 WHERE id = " + std::to_string(cut.value));
    EXPECT_EQ(load(file).get()->fileSize(), 0u);
    EXPECT_EQ(load(cut).get()->fileSize(), 0u);
    auto layout = std::dynamic_pointer_cast<media::PlayerLayout>(load(board).get());
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->isTacticalBoard());
    EXPECT_EQ(layout->type(), media::Type::tactical_board);
}

TEST_F(MediaLoadTest, ADrawingLoadsItsSourceFirst) {
    const MediaID video = insertRow("file", "0", "{}");
    const MediaID drawing = insertRow("dynamic_drawing", "0", drawingData(video));
    MediaLoadResult r = load(drawing);
    ASSERT_TRUE(r) << r.errorText();
    auto dd = std::dynamic_pointer_cast<media::DynamicDrawing>(r.get());
    ASSERT_TRUE(dd);
    EXPECT_EQ(dd->sourceMedia()->id(), video);
    EXPECT_EQ(dd->depends(), std::vector<MediaID>{video});
    ASSERT_EQ(ws->loadedMedias().size(), 2u);
    EXPECT_EQ(ws->loadedMedias()[0].media->id(), video) << "the source is listed before the drawing";
}

TEST_F(MediaLoadTest, ADependencyCycleIsRefused) {
    const MediaID a = insertRow("dynamic_drawing", "0", "{}");
    const MediaID b = insertRow("dynamic_drawing", "0", "{\"dependency_media_id\":" + std::to_string(a.value) + "}");
    raw().exec("UPDATE media SET data = '{\"dependency_media_id\":" + std::to_string(b.value) + "}' WHERE id = " +
               std::to_string(a.value));
    EXPECT_EQ(load(a).errorText(), "Media dependency cycle");
    const MediaID self = insertRow("dynamic_drawing", "0", "{}");
    raw().exec("UPDATE media SET data = '{\"dependency_media_id\":" + std::to_string(self.value) + "}' WHERE id = " +
               std::to_string(self.value));
    EXPECT_EQ(load(self).errorText(), "Media dependency cycle");
}

TEST_F(MediaLoadTest, AsyncLoadReportsOnlyWhileItsScopeLives) {
    const MediaID id = insertRow("cut", "0", kCutData);
    Optional<MediaLoadResult> result;
    auto scope = std::make_unique<WatcherMaster>();
    mediaLoadAsync(*ws, *scope, id, [&](MediaLoadResult r) { result.emplace(std::move(r)); });
    EXPECT_FALSE(result) << "nothing runs before the runner's next poll";
    ws->taskRunner()->poll();
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);

    const MediaID second = insertRow("cut", "0", kCutData);
    bool called = false;
    mediaLoadAsync(*ws, *scope, second, [&](MediaLoadResult) { called = true; });
    scope.reset();
    ws->taskRunner()->poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(ws->loadedMedias().size(), 2u) << "the load itself still completed";
}

// ---- saving ----

class MediaSaveTest : public MediaLoadTest {
protected:
    AsyncResult<> save(const Shared<media::Media>& media, media::FillJSONParams params = {}) {
        return run(*ws, mediaSave(*ws, scope, media, params));
    }
    std::string column(const Shared<media::Media>& media, const std::string& expr) {
        return query("SELECT " + expr + " FROM media WHERE id = " + std::to_string(media->id().value));
    }
    WatcherMaster scope;
};

TEST_F(MediaSaveTest, ACreatedMediaIsLiveBeforeItsFirstSave) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    EXPECT_EQ(column(cut, "quote(uuid) || quote(name) || quote(dir_id) || quote(data) || type"), "NULLNULLNULLNULLcut");
    MediaLoadResult loaded = load(cut->id());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.get(), cut);
}

TEST_F(MediaSaveTest, TheSaveWritesEveryColumn) {
    Shared<media::Assembling> montage = createAssemblingMedia(*ws, {});
    montage->setName("Highlights");
    montage->addDepend(MediaID{5});
    montage->addDepend(MediaID{17});
    montage->addDepend(MediaID{3});
    Shared<media::Directory> folder = ws->rootDirectory()->addChild();
    montage->setDirectory(folder);
    ASSERT_TRUE(save(montage));
    EXPECT_EQ(column(montage, "name || '|' || type || '|' || dir_id || '|' || depends || '|' || quote(m_file_type) || '|' || "
                              "quote(m_file_size) || '|' || cloud_connected || '|' || length(uuid)"),
              "Highlights|assembling|" + std::to_string(folder->id()) + "|5 17 3|NULL|NULL|0|16");
    EXPECT_EQ(column(montage, "data"), "{\"assembling_manager\":{},\"type\":\"assembling\"}");
}

TEST_F(MediaSaveTest, NullRulesOfASave) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    cut->setUuid(MediaUuid());
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "quote(uuid) || quote(depends) || quote(m_file_size) || dir_id"), "NULLNULLNULL0")
        << "nil uuid, no dependencies, size 0 and no directory";

    auto source = std::make_shared<media::File>(*ws, MediaID{0}, false);
    source->setFileSize(4096);
    cut->setSource(source);
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "m_file_size"), "4096") << "a cut without a size of its own reports its source's";

    Shared<media::Cut> cloud = createCutMedia(*ws, MediaUuid(Uuid::random()));
    ASSERT_TRUE(save(cloud));
    EXPECT_EQ(column(cloud, "cloud_connected"), "1");
}

TEST_F(MediaSaveTest, OnlyAChangedMediaIsWrittenAndItStaysChanged) {
    const MediaID id = insertRow("cut", "0", kCutData);
    Shared<media::Media> cut = load(id).get();
    raw().exec("UPDATE media SET name = 'outside' WHERE id = " + std::to_string(id.value));
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "name"), "outside") << "an unchanged media is not written";

    cut->markDirty();
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "name"), "Row");
    raw().exec("UPDATE media SET name = 'outside' WHERE id = " + std::to_string(id.value));
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "name"), "Row") << "the changed mark stays set";
}

TEST_F(MediaSaveTest, AMediaWhoseDirectoryIsGoneIsWrittenWithDirectoryZeroAndLeavesTheTrash) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    Shared<media::Directory> trash = ws->trashDirectory();
    cut->setDirectory(trash);
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan"), "1");
    Shared<media::Directory> gone = ws->rootDirectory()->addChild();
    cut->setDirectory(gone);
    ws->rootDirectory()->removeChildAt(ws->rootDirectory()->childCount() - 1);
    gone.reset();
    ASSERT_TRUE(save(cut));
    EXPECT_EQ(column(cut, "dir_id"), "0");
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan"), "0");
}

TEST_F(MediaSaveTest, TheFileTypeIsWrittenAndAFileGoneSinceKeepsIt) {
    const std::string picture = dir.file("shot.jpg");
    std::ofstream(picture) << "pixels";
    Shared<media::File> file = createFileMedia(*ws, {}, false);
    ASSERT_TRUE(file->setPath(picture));
    ASSERT_TRUE(save(file));
    EXPECT_EQ(column(file, "m_file_type || ',' || m_file_size"), "image,6");

    std::filesystem::remove(picture);
    EXPECT_FALSE(file->setPath(picture));
    ASSERT_TRUE(save(file));
    EXPECT_EQ(column(file, "m_file_type || ',' || m_file_size"), "image,6");
}

TEST_F(MediaSaveTest, SaveFailuresOfTheModel) {
    EXPECT_EQ(save(nullptr).errorText(), "missing media");
}

TEST_F(MediaSaveTest, ADrawingCopiesItsSourcesBurnout) {
    Shared<media::File> video = createFileMedia(*ws, {}, true);
    video->setBurnoutText("x");
    Shared<media::DynamicDrawing> drawing = createDynamicDrawingMedia(*ws, {}, video);
    ASSERT_TRUE(drawing->burnout());
    EXPECT_EQ(drawing->burnout()->text, "x");
    EXPECT_EQ(drawing->depends(), std::vector<MediaID>{video->id()});
}

}  // namespace
