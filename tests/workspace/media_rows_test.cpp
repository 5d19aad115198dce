#include <gtest/gtest.h>

#include <stdexcept>

#include "util/uniqdata.h"
#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using namespace workspace;

// Optional compares ambiguously with itself; the tests compare the standard type underneath.
template <class T>
const std::optional<T>& plain(const Optional<T>& value) {
    return value;
}

class MediaRowsTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    // Inserts a row through a second connection; `values` lists the columns after id.
    MediaID insertRow(const std::string& columns, const std::string& values) {
        SQLite::Database db = raw();
        db.exec("INSERT INTO media (" + columns + ") VALUES (" + values + ")");
        return MediaID{db.getLastInsertRowid()};
    }

    MediaDescription describe(MediaID id) {
        MediaDescription row;
        EXPECT_TRUE(mediaGetDescription(*ws, id, row));
        return row;
    }

    Shared<Workspace> ws;
};

TEST_F(MediaRowsTest, RowsConvertToDescriptions) {
    struct Case {
        const char* values;  // uuid, name, type, dir_id, depends, m_file_type, m_file_size, cloud_connected
        media::Type type;
        std::optional<media::FileType> fileType;
        std::optional<i64> dirId;
        std::optional<i64> size;
        std::vector<MediaID> depends;
        bool cloud;
        bool hasUuid;
    };
    const Case cases[] = {
        {"x'000102030405060708090a0b0c0d0e0f', 'Match', 'file', 3, '12 7 40', 'video', 1024, 1", media::Type::file,
         media::FileType::video, 3, 1024, {MediaID{12}, MediaID{7}, MediaID{40}}, true, true},
        {"NULL, NULL, 'unknown', NULL, NULL, NULL, NULL, NULL", media::Type::unknown, {}, {}, {}, {}, false, false},
        {"x'0001', 'Short uuid', 'montage', 'x3', '', '', '12a', 0", media::Type::unknown, {}, {}, {}, {}, false, false},
        {"x'000102030405060708090a0b0c0d0e0f1011', 'Long uuid', 'tactical_board', 0, '5 5', 'audio', NULL, 2",
         media::Type::tactical_board, media::FileType::audio, 0, {}, {MediaID{5}, MediaID{5}}, true, true},
        {"NULL, 'Odd', 'cut', NULL, '-3 +4 9x', 'mp4', NULL, 0", media::Type::cut, media::FileType::none, {}, {},
         {MediaID{-3}, MediaID{4}, MediaID{9}}, false, false},
    };
    for (const Case& c : cases) {
        const MediaID id = insertRow("uuid, name, type, dir_id, depends, m_file_type, m_file_size, cloud_connected", c.values);
        const MediaDescription row = describe(id);
        SCOPED_TRACE(c.values);
        EXPECT_EQ(row.id, id);
        EXPECT_EQ(row.type, c.type);
        EXPECT_EQ(plain(row.m_file_type), c.fileType);
        EXPECT_EQ(plain(row.dir_id), c.dirId);
        EXPECT_EQ(plain(row.m_file_size), c.size);
        EXPECT_EQ(row.depends, c.depends);
        EXPECT_EQ(row.cloud_connected, c.cloud);
        EXPECT_EQ(row.uuid.isValid(), c.hasUuid);
        if (c.hasUuid) {
            EXPECT_EQ(row.uuid.uuid.bytes[15], 0x0f);
        }
    }
}

TEST_F(MediaRowsTest, MalformedDependsFailsTheReadButKeepsWhatCameBefore) {
    struct Case {
        const char* depends;
        bool outOfRange;
    };
    const Case cases[] = {{"3 a", false}, {"3  4", false}, {"x", false}, {"3 2147483648", true}, {"-2147483649", true}};
    for (const Case& c : cases) {
        const MediaID id = insertRow("name, type, dir_id, depends", std::string("'bad', 'cut', 0, '") + c.depends + "'");
        MediaDescription row;
        SCOPED_TRACE(c.depends);
        if (c.outOfRange) {
            EXPECT_THROW(mediaGetDescription(*ws, id, row), std::out_of_range);
        } else {
            EXPECT_THROW(mediaGetDescription(*ws, id, row), std::invalid_argument);
        }
        EXPECT_EQ(row.name, "bad") << "fields before depends are set";
        EXPECT_FALSE(row.m_file_size) << "fields after depends are not";
        raw().exec("DELETE FROM media WHERE id = " + std::to_string(id.value));
    }
    EXPECT_EQ(joinDependsText({MediaID{5}, MediaID{17}, MediaID{3}}), "5 17 3");
    std::vector<MediaID> trailing;
    appendDependsFromText("5 ", trailing);
    EXPECT_EQ(trailing, std::vector<MediaID>{MediaID{5}}) << "a space at the very end opens no piece";
}

TEST_F(MediaRowsTest, AMissingRowLeavesTheRecordAlone) {
    MediaDescription row;
    row.name = "untouched";
    EXPECT_FALSE(mediaGetDescription(*ws, MediaID{999}, row));
    EXPECT_EQ(row.name, "untouched");
    uniqdata<unsigned char> data = uniqdata<unsigned char>::copyOf(reinterpret_cast<const unsigned char*>("old"), 3);
    EXPECT_FALSE(mediaGetData(*ws, MediaID{999}, data));
    EXPECT_EQ(data.size(), 3u);
    EXPECT_EQ(mediaGetDescriptionByUuid(*ws, MediaUuid(Uuid::random())).error(), db::LookupError::NotFound);
}

TEST_F(MediaRowsTest, UpdateRowWritesItsColumnsAndNullRules) {
    const MediaID id = mediaCreateRow(*ws, media::Type::file);
    raw().exec("UPDATE media SET data = x'7b7d', m_file_size = 77, cloud_connected = 1 WHERE id = " + std::to_string(id.value));
    MediaDescription row;
    row.id = id;
    row.name = "Renamed";
    row.type = media::Type::unknown;
    row.m_file_type.emplace(static_cast<media::FileType>(42));  // no name: written as the empty text
    mediaUpdateRow(*ws, row);
    const std::string where = " FROM media WHERE id = " + std::to_string(id.value);
    EXPECT_EQ(query("SELECT quote(uuid) || ',' || name || ',' || type || ',' || dir_id || ',' || quote(depends) || ',' || "
                    "quote(m_file_type)" + where),
              "NULL,Renamed,unknown,0,NULL,''");
    EXPECT_EQ(query("SELECT hex(data) || m_file_size || cloud_connected" + where), "7B7D771") << "untouched columns";
    EXPECT_FALSE(describe(id).m_file_type) << "the empty text reads as absent";

    row.depends = {MediaID{4}, MediaID{2}};
    row.uuid = MediaUuid(Uuid::random());
    row.dir_id.emplace(6);
    mediaUpdateRow(*ws, row);
    EXPECT_EQ(query("SELECT depends || ',' || dir_id || ',' || length(uuid)" + where), "4 2,6,16");
}

TEST_F(MediaRowsTest, LookupsTellAMissingRowFromAMalformedOne) {
    const MediaID withUuid = insertRow("uuid, type", "x'0102030405060708090a0b0c0d0e0f10', 'cut'");
    const MediaID nullUuid = insertRow("type", "'cut'");
    const Uuid stored = Uuid::fromBytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10");

    EXPECT_EQ(mediaIdFromUuid(*ws, MediaUuid(stored)).value(), withUuid);
    EXPECT_EQ(mediaUuidFromId(*ws, withUuid).value(), MediaUuid(stored));
    EXPECT_EQ(mediaGetDescriptionByUuid(*ws, MediaUuid(stored)).value().id, withUuid);
    EXPECT_EQ(mediaUuidFromId(*ws, nullUuid).error(), db::LookupError::WrongType);
    EXPECT_EQ(mediaUuidFromId(*ws, MediaID{999}).error(), db::LookupError::NotFound);
    EXPECT_EQ(mediaIdFromUuid(*ws, MediaUuid()).error(), db::LookupError::NotFound) << "nil is bound as NULL";
}

TEST_F(MediaRowsTest, DataIsReadIntoABufferOfItsExactSize) {
    const MediaID empty = insertRow("type, data", "'cut', x''");
    const MediaID full = insertRow("type, data", "'cut', '{\"a\":1}'");
    uniqdata<unsigned char> data;
    EXPECT_FALSE(mediaGetData(*ws, empty, data));
    ASSERT_TRUE(mediaGetData(*ws, full, data));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data()), data.size()), "{\"a\":1}");
}

TEST_F(MediaRowsTest, ListsSelectByNameTypeAndDirectoryTree) {
    Shared<media::Directory> a = ws->rootDirectory()->addChild();
    Shared<media::Directory> b = a->addChild();
    insertRow("name, type, dir_id", "'one', 'cut', " + std::to_string(b->id()));
    insertRow("name, type, dir_id", "'two', 'file', " + std::to_string(a->id()));
    insertRow("name, type, dir_id", "'one', 'file', 0");
    EXPECT_EQ(mediaListAll(*ws).size(), 3u);
    EXPECT_EQ(mediaFindByName(*ws, "one").size(), 2u);
    EXPECT_EQ(mediaFindByName(*ws, "ONE").size(), 0u) << "names compare exactly";
    EXPECT_EQ(mediaListByType(*ws, media::Type::file).size(), 2u);
    std::vector<std::string> tree;
    for (const MediaDescription& d : mediaListByDirectoryTree(*ws, a)) tree.push_back(d.name);
    EXPECT_EQ(tree, (std::vector<std::string>{"two", "one"})) << "a directory's own media first";
}

TEST_F(MediaRowsTest, UniqueNamesCountFromOneAgain) {
    EXPECT_EQ(mediaMakeUniqueName(*ws, "Clip"), "Clip");
    insertRow("name, type", "'Clip (1)', 'cut'");
    EXPECT_EQ(mediaMakeUniqueName(*ws, "Clip"), "Clip");
    insertRow("name, type", "'Clip', 'cut'");
    EXPECT_EQ(mediaMakeUniqueName(*ws, "Clip"), "Clip (2)");
    EXPECT_EQ(mediaMakeUniqueName(*ws, "Clip (1)"), "Clip (1) (1)");
    insertRow("name, type, depends", "'Broken', 'cut', 'x'");
    EXPECT_EQ(mediaMakeUniqueName(*ws, "Broken"), "Broken (1)") << "a damaged row does not stop the search";
}

TEST_F(MediaRowsTest, RenameChangesTheLoadedObjectAndTheRow) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    EXPECT_TRUE(mediaRename(*ws, cut->id(), "New name"));
    EXPECT_EQ(cut->name(), "New name");
    EXPECT_EQ(query("SELECT name FROM media WHERE id = " + std::to_string(cut->id().value)), "New name");
    EXPECT_TRUE(mediaRename(*ws, MediaID{999}, "nobody"));
}

TEST_F(MediaRowsTest, TrashRowFollowsTheDirectory) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    const std::string id = std::to_string(cut->id().value);
    Shared<media::Directory> trash = ws->trashDirectory();
    Shared<media::Directory> other = ws->rootDirectory()->addChild();

    const auto first = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    ws->setClock([&] { return first; });
    EXPECT_TRUE(mediaSetDirectory(*ws, cut->id(), trash->id()));
    EXPECT_EQ(cut->directory().lock(), trash);
    EXPECT_EQ(query("SELECT created_at FROM media_trashcan WHERE media_id = " + id), "2023-11-14T22:13:20Z");

    ws->setClock([&] { return first + std::chrono::hours(1); });
    mediaTrashAdd(*ws, cut->id());
    EXPECT_EQ(query("SELECT created_at FROM media_trashcan WHERE media_id = " + id), "2023-11-14T22:13:20Z")
        << "the first entry into the trash counts";

    EXPECT_TRUE(mediaSetDirectory(*ws, cut->id(), other->id()));
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan"), "0");

    mediaTrashAdd(*ws, MediaID{12345});
    EXPECT_FALSE(mediaSetDirectory(*ws, MediaID{12345}, other->id())) << "no such row";
    EXPECT_EQ(query("SELECT count(*) FROM media_trashcan"), "1") << "trash rows of a missing row stay alone";
}

TEST_F(MediaRowsTest, DependantsSkipTheTrashAndEndOnCycles) {
    const MediaID video = insertRow("name, type, dir_id", "'video', 'file', 0");
    const std::string v = std::to_string(video.value);
    const MediaID twice = insertRow("name, type, dir_id, depends", "'twice', 'assembling', 0, '" + v + " " + v + "'");
    const MediaID drawing = insertRow("name, type, dir_id, depends", "'drawing', 'dynamic_drawing', NULL, '" + v + "'");
    const MediaID montage = insertRow("name, type, dir_id, depends",
                                      "'montage', 'assembling', 0, '" + std::to_string(drawing.value) + " 999'");
    const MediaID back = insertRow("name, type, dir_id, depends", "'back', 'assembling', 0, '" + std::to_string(montage.value) + "'");

    EXPECT_EQ(mediaListDependants(*ws, video), (std::vector<MediaID>{twice, twice, drawing}));
    EXPECT_EQ(mediaListDependantsDeep(*ws, video), (std::vector<MediaID>{twice, drawing, montage, back}));

    // drawing -> montage -> back -> drawing
    raw().exec("UPDATE media SET depends = '" + std::to_string(back.value) + " " + v + "' WHERE id = " + std::to_string(drawing.value));
    EXPECT_EQ(mediaListDependantsDeep(*ws, video), (std::vector<MediaID>{twice, drawing, montage, back})) << "a cycle ends";

    Shared<media::Directory> trash = ws->trashDirectory();
    raw().exec("UPDATE media SET dir_id = " + std::to_string(trash->id()) + " WHERE id = " + std::to_string(twice.value));
    EXPECT_EQ(mediaListDependants(*ws, video), (std::vector<MediaID>{drawing}));
    std::vector<std::string> names;
    for (const MediaDescription& d : mediaListDependantDescriptions(*ws, video)) names.push_back(d.name);
    EXPECT_EQ(names, (std::vector<std::string>{"drawing", "montage", "back"}));
}

TEST_F(MediaRowsTest, RegisteringANewMediaGivesItAnIdentityAndAnnouncesIt) {
    WatcherMaster scope;
    std::vector<Shared<media::Media>> announced;
    ws->mediaAdded.subscribe(scope, [&](const Shared<media::Media>& m) { announced.push_back(m); });

    Shared<media::File> file = createFileMedia(*ws, {}, false);
    const MediaUuid cloudId(Uuid::random());
    Shared<media::Cut> cloud = createCutMedia(*ws, cloudId);

    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0], file);
    EXPECT_TRUE(file->uuid().isValid());
    EXPECT_FALSE(file->cloudConnected());
    EXPECT_TRUE(file->isDirty());
    EXPECT_TRUE(cloud->cloudConnected());
    EXPECT_EQ(plain(cloud->cloudUuid()), cloudId) << "a cut keeps the given uuid as its cloud identity";
    EXPECT_NE(cloud->uuid(), cloudId);
    EXPECT_EQ(ws->loadedMedias().size(), 2u);

    mediaUnregister(*ws, file->id());
    ASSERT_EQ(ws->loadedMedias().size(), 1u);
    EXPECT_EQ(ws->loadedMedias()[0].media, cloud);
}

}  // namespace
