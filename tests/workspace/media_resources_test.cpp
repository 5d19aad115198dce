// Media resources: compressed blobs stored whole, however little they compress, and loaded only
// under their own name.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "util/programdata/compression.h"
#include "workspace/media_resources.h"
#include "workspace_test_support.h"

namespace media_resources_test {

class MediaResources : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        cell = ws.get();
    }
    Shared<Workspace> ws;
    Workspace* cell = nullptr;
};

std::vector<unsigned char> randomBytes(std::size_t size) {
    std::mt19937 random(7);
    std::vector<unsigned char> bytes(size);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
    return bytes;
}

TEST_F(MediaResources, IncompressibleDataRoundTripsAsOneWholeStream) {
    // Random bytes grow under deflate: a buffer sized from the input would cut the stream.
    const std::vector<unsigned char> original = randomBytes(64 * 1024);
    Optional<i64> id;
    ASSERT_TRUE(workspace::mediaResourceSave(cell, MediaID{3}, "jpeg_thumbnail", id, original.data(), original.size(), 2));
    ASSERT_TRUE(id);

    uniqdata<unsigned char> loaded;
    ASSERT_TRUE(workspace::mediaResourceLoad(cell, "jpeg_thumbnail", id, loaded));
    ASSERT_EQ(loaded.size(), original.size());
    EXPECT_TRUE(std::equal(original.begin(), original.end(), loaded.begin()));

    // The stored blob is a zlib stream of level 2 with nothing after it.
    const std::string header = query("SELECT hex(substr(data, 1, 2)) FROM media_resources WHERE id = " + std::to_string(*id));
    EXPECT_EQ(header, "785E");
}

TEST_F(MediaResources, LoadRefusesAnotherNameNoIdAndDamagedData) {
    const std::vector<unsigned char> original = randomBytes(100);
    Optional<i64> id;
    workspace::mediaResourceSave(cell, MediaID{3}, "mapping_data", id, original.data(), original.size(), 4);

    uniqdata<unsigned char> loaded = uniqdata<unsigned char>::copyOf(original.data(), 5);
    EXPECT_FALSE(workspace::mediaResourceLoad(cell, "camera_tracking", id, loaded));
    EXPECT_EQ(loaded.size(), 5u) << "a name mismatch leaves the buffer alone";
    EXPECT_FALSE(workspace::mediaResourceLoad(cell, "mapping_dat", id, loaded));
    EXPECT_FALSE(workspace::mediaResourceLoad(cell, "mapping_data", Optional<i64>(), loaded));
    EXPECT_FALSE(workspace::mediaResourceLoad(cell, "mapping_data", Optional<i64>(*id + 1), loaded));

    // Raw deflate data without the zlib header is not a stored resource.
    ws->database().exec("UPDATE media_resources SET data = substr(data, 3) WHERE id = " + std::to_string(*id));
    EXPECT_FALSE(workspace::mediaResourceLoad(cell, "mapping_data", id, loaded));
}

TEST_F(MediaResources, SaveWithAnIdReplacesItsRowAndWithoutOneAddsARow) {
    const std::vector<unsigned char> first = randomBytes(10);
    const std::vector<unsigned char> second = randomBytes(20);
    Optional<i64> a;
    Optional<i64> b;
    workspace::mediaResourceSave(cell, MediaID{1}, "player_positions", a, first.data(), first.size(), 5);
    workspace::mediaResourceSave(cell, MediaID{1}, "player_positions", b, first.data(), first.size(), 5);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    const i64 before = *a;
    workspace::mediaResourceSave(cell, MediaID{1}, "player_positions", a, second.data(), second.size(), 5);
    EXPECT_EQ(*a, before);
    EXPECT_EQ(query("SELECT COUNT(*) FROM media_resources"), "2");

    uniqdata<unsigned char> loaded;
    ASSERT_TRUE(workspace::mediaResourceLoad(cell, "player_positions", a, loaded));
    EXPECT_EQ(loaded.size(), second.size());
    ASSERT_TRUE(workspace::mediaResourceLoad(cell, "player_positions", b, loaded));
    EXPECT_EQ(loaded.size(), first.size());
}

}  // namespace media_resources_test
