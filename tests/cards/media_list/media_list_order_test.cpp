#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cards/media_list/media_list_order.h"
#include "cards/media_list/media_listing.h"
#include "util/co/task_runner.h"
#include "workspace/media/directory.h"
#include "workspace/workspace_test_support.h"

namespace {

MediaDescription row(i32 id, media::Type type, Optional<media::FileType> fileType = {}, std::string name = {}) {
    MediaDescription d;
    d.id = MediaID{id};
    d.type = type;
    d.m_file_type = fileType;
    d.name = std::move(name);
    return d;
}

std::vector<i32> ids(const std::vector<MediaDescription>& rows) {
    std::vector<i32> out;
    for (const auto& r : rows) out.push_back(static_cast<i32>(r.id.value));
    return out;
}

std::vector<std::string> names(const std::vector<MediaDescription>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
}

TEST(MediaListOrder, KindRanks) {
    using T = media::Type;
    using F = media::FileType;
    struct Case {
        MediaDescription entry;
        u8 rank;
    };
    const Case cases[] = {
        {row(1, T::file, F::video), 1},   {row(1, T::cut), 10},
        {row(1, T::static_drawing), 11},  {row(1, T::dynamic_drawing), 12},
        {row(1, T::assembling), 13},      {row(1, T::player_layout), 14},
        {row(1, T::tactical_board), 15},  {row(1, T::file, F::image), 100},
        {row(1, T::file, F::audio), 101}, {row(1, T::unknown), 255},
        {row(1, T::file), 255},           {row(1, T::file, F::not_found), 255},
        {row(1, T::file, F::none), 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.entry.type));
        EXPECT_EQ(mediaKindRank(c.entry), c.rank);
    }
}

TEST(MediaListOrder, DateOrdersGroupKindsAndKeepCreationOrder) {
    using T = media::Type;
    using F = media::FileType;
    // A video of id 5, an image of id 3 and a cut of id 4, plus a second video of id 7.
    const std::vector<MediaDescription> listed{row(3, T::file, F::image), row(4, T::cut), row(5, T::file, F::video),
                                               row(7, T::file, F::video)};
    auto oldest = listed;
    EXPECT_TRUE(orderMediaEntries(oldest, 1));
    EXPECT_EQ(ids(oldest), (std::vector<i32>{3, 4, 5, 7}));
    auto newest = listed;
    EXPECT_TRUE(orderMediaEntries(newest, 0));
    EXPECT_EQ(ids(newest), (std::vector<i32>{7, 5, 4, 3}));
    auto odd = listed;
    EXPECT_TRUE(orderMediaEntries(odd, 9));  // an unknown mode acts like oldest first
    EXPECT_EQ(ids(odd), ids(oldest));
}

TEST(MediaListOrder, KindGroupingIsAStableSortByDescendingRank) {
    using T = media::Type;
    using F = media::FileType;
    const MediaDescription kinds[] = {row(0, T::file, F::video),
                                      row(0, T::file, F::image),
                                      row(0, T::file, F::audio),
                                      row(0, T::file),
                                      row(0, T::cut),
                                      row(0, T::static_drawing),
                                      row(0, T::assembling),
                                      row(0, T::unknown),
                                      row(0, T::tactical_board)};
    std::mt19937 random(79);
    for (int set = 0; set < 200; ++set) {
        std::vector<MediaDescription> rows;
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            rows.push_back(kinds[random() % std::size(kinds)]);
            rows.back().id = MediaID{i};
        }
        auto expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [](const MediaDescription& a, const MediaDescription& b) {
            return mediaKindRank(a) > mediaKindRank(b);
        });
        EXPECT_TRUE(orderMediaEntries(rows, 1));
        ASSERT_EQ(ids(rows), ids(expected)) << "set " << set;
    }
}

TEST(MediaListOrder, NameOrdersAreCaselessOnTrimmedNames) {
    using T = media::Type;
    std::vector<MediaDescription> rows{row(1, T::cut, {}, "b"),       row(2, T::cut, {}, "A"),
                                       row(3, T::cut, {}, "Clip 9"),  row(4, T::cut, {}, "Clip 10"),
                                       row(5, T::cut, {}, "  zebra"), row(6, T::cut, {}, "yak"),
                                       row(7, T::cut, {}, "Éa"),      row(8, T::cut, {}, "éB")};
    auto az = rows;
    EXPECT_FALSE(orderMediaEntries(az, 2));
    const auto n = names(az);
    EXPECT_EQ(n[0], "A");
    EXPECT_EQ(n[1], "b");
    EXPECT_EQ(n[2], "Clip 10");
    EXPECT_EQ(n[3], "Clip 9");
    EXPECT_EQ(n[4], "yak");
    EXPECT_EQ(n[5], "  zebra");
    EXPECT_EQ(n[6], "Éa");
    EXPECT_EQ(n[7], "éB");

    auto za = rows;
    EXPECT_FALSE(orderMediaEntries(za, 3));
    EXPECT_EQ(names(za), std::vector<std::string>(n.rbegin(), n.rend()));

    EXPECT_FALSE(mediaNameLessAZ(row(1, T::cut, {}, "a"), row(2, T::cut, {}, "A")));
    EXPECT_FALSE(mediaNameLessAZ(row(1, T::cut, {}, "A"), row(2, T::cut, {}, "a")));
    EXPECT_TRUE(mediaNameLessAZ(row(1, T::cut, {}, "ab"), row(2, T::cut, {}, "ABC")));
    EXPECT_TRUE(mediaNameLessZA(row(1, T::cut, {}, "ABC"), row(2, T::cut, {}, "ab")));
    // A name cut inside a multi-byte sequence compares without reading past its end.
    EXPECT_TRUE(mediaNameLessAZ(row(1, T::cut, {}, std::string("a\xC3", 2)), row(2, T::cut, {}, "b")));
}

TEST(MediaListOrder, DirectoryOrderPutsTrashFirst) {
    auto root = media::Directory::create(nullptr, 0);
    auto b = root->addChild();
    b->setName("b");
    b->setId(1);
    auto trash = root->addChild();
    trash->setName("Trash");
    trash->setTrash(true);
    trash->setId(2);
    auto bigB = root->addChild();
    bigB->setName("B");
    bigB->setId(3);
    auto a = root->addChild();
    a->setName("a");
    a->setId(4);
    auto order = [&](int mode) {
        std::vector<Shared<media::Directory>> dirs{b, trash, bigB, a};
        std::stable_sort(dirs.begin(), dirs.end(),
                         [mode](const auto& x, const auto& y) { return directoryLess(mode, *x, *y); });
        std::string out;
        for (const auto& d : dirs) out += d->name() + ",";
        return out;
    };
    EXPECT_EQ(order(2), "Trash,B,a,b,");
    EXPECT_EQ(order(3), "Trash,b,a,B,");
    EXPECT_EQ(order(1), "Trash,b,B,a,");
    EXPECT_EQ(order(0), "Trash,a,B,b,");
    EXPECT_EQ(order(7), "Trash,b,B,a,");
}

class MediaListingTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    MediaID insert(const std::string& name, const char* type, const char* fileType, i64 dirId) {
        SQLite::Database db = raw();
        SQLite::Statement insert(db, "INSERT INTO media (name, type, m_file_type, dir_id) VALUES (?, ?, ?, ?)");
        insert.bind(1, name);
        insert.bind(2, type);
        insert.bind(3, fileType);
        insert.bind(4, static_cast<int64_t>(dirId));
        insert.exec();
        return MediaID{db.getLastInsertRowid()};
    }

    Shared<Workspace> ws;
};

TEST_F(MediaListingTest, RecursiveListingAndTrashFromTheRoot) {
    auto root = ws->rootDirectory();
    ASSERT_TRUE(root);
    Shared<media::Directory> trash = ws->trashDirectory();
    auto child = root->addChild();
    child->setName("Match day");
    ASSERT_NE(trash->id(), child->id());
    // The child's video is older than the parent's: the parent's still lists first in its kind.
    const MediaID childVideo = insert("child video", "file", "video", child->id());
    const MediaID rootVideo = insert("root video", "file", "video", root->id());
    const MediaID rootImage = insert("root image", "file", "image", root->id());
    const MediaID trashed = insert("trashed", "cut", "", trash->id());

    MediaListing flat = listMediaEntries(*ws, root, false, 1);
    EXPECT_EQ(ids(*flat.entries),
              (std::vector<i32>{static_cast<i32>(rootImage.value), static_cast<i32>(rootVideo.value)}));

    MediaListing deep = listMediaEntries(*ws, root, true, 1);
    std::vector<i32> deepIds = ids(*deep.entries);
    EXPECT_EQ(deepIds, (std::vector<i32>{static_cast<i32>(rootImage.value), static_cast<i32>(trashed.value),
                                         static_cast<i32>(rootVideo.value), static_cast<i32>(childVideo.value)}));
    EXPECT_TRUE(deep.grouping);

    MediaListing byName = listMediaEntries(*ws, root, true, 2);
    EXPECT_FALSE(byName.grouping);
    EXPECT_EQ(names(*byName.entries), (std::vector<std::string>{"child video", "root image", "root video", "trashed"}));

    EXPECT_TRUE(listMediaEntries(*ws, nullptr, true, 1).entries->empty());
    auto empty = root->addChild();
    EXPECT_TRUE(listMediaEntries(*ws, empty, false, 1).entries->empty());
}

}  // namespace
