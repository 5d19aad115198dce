#include <gtest/gtest.h>

#include "util/json/json.h"
#include "workspace/media/file.h"
#include "workspace/media/media_type.h"
#include "workspace_test_support.h"

namespace {

TEST(MediaNamesTest, KindAndFileTypeNamesAreExactBothWays) {
    for (u32 n = 1; n <= 7; ++n) {
        const auto type = static_cast<media::Type>(n);
        EXPECT_EQ(media::typeFromName(media::typeName(type)), type) << n;
    }
    EXPECT_EQ(media::typeName(media::Type::tactical_board), "tactical_board");
    EXPECT_EQ(media::typeName(static_cast<media::Type>(8)), "");
    EXPECT_EQ(media::typeFromName("unknown"), media::Type::unknown);
    EXPECT_EQ(media::typeFromName("File"), media::Type::unknown);

    EXPECT_EQ(media::fileTypeFromName("not_found"), media::FileType::not_found);
    EXPECT_EQ(media::fileTypeFromName("Video"), media::FileType::none);
    EXPECT_EQ(media::fileTypeName(media::FileType::none), "");
    EXPECT_EQ(media::fileTypeName(static_cast<media::FileType>(4)), "");
}

class MediaBaseTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    Shared<Workspace> ws;
};

TEST_F(MediaBaseTest, DependsCloudIdentityAndBurnout) {
    auto file = std::make_shared<media::File>(*ws, MediaID{5}, true);
    file->addDepend(MediaID{3});
    file->addDepend(MediaID{9});
    file->addDepend(MediaID{3});
    file->removeDepend(MediaID{42});
    EXPECT_EQ(file->depends(), (std::vector<MediaID>{MediaID{3}, MediaID{9}}));
    file->removeDepend(MediaID{3});
    EXPECT_EQ(file->depends(), (std::vector<MediaID>{MediaID{9}}));

    EXPECT_FALSE(file->cloudConnected());
    const MediaUuid cloud(Uuid::random());
    file->connectCloud(cloud);
    EXPECT_TRUE(file->cloudConnected());
    EXPECT_EQ(file->cloudUuid(), cloud);
    EXPECT_FALSE(file->isDirty()) << "identity changes do not mark the media";

    ojson::Object plain;
    ASSERT_TRUE(file->fillJSON(plain, {}));
    EXPECT_EQ(plain.find("burnout"), nullptr) << "no settings, no key";

    auto copy = std::make_shared<media::File>(*ws, MediaID{6}, true);
    copy->copyBaseFrom(*file);
    EXPECT_EQ(copy->depends(), file->depends());
    EXPECT_TRUE(copy->cloudConnected());
    EXPECT_TRUE(copy->isDirty());
    EXPECT_NE(copy->uuid(), file->uuid()) << "a copy keeps its own identity";
}

}  // namespace
