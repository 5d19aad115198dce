#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <SQLiteCpp/Exception.h>

#include "entity_test_support.h"
#include "support/log_capture.h"
#include "util/image/codec.h"
#include "workspace/avatars.h"
#include "workspace/export3/entity_uuid.h"

namespace {

using exporter3::EntityKind;
using exporter3::EntityUuid;
using ws_test::filledUuid;

// A small picture whose every pixel tells its position, with a half-transparent alpha.
Image gradient(i32 width, i32 height, Pixel format) {
    Image out = image::allocate(width, height, format);
    const int channels = image::bytesPerPixel(format);
    for (i32 y = 0; y < height; ++y) {
        for (i32 x = 0; x < width; ++x) {
            unsigned char* pixel = out.pixels.data() + y * out.stride + x * channels;
            pixel[0] = static_cast<unsigned char>(x * 16);
            pixel[1] = static_cast<unsigned char>(y * 16);
            pixel[2] = 200;
            if (channels == 4) pixel[3] = 128;
        }
    }
    return out;
}

std::vector<unsigned char> toVector(const uniqdata<unsigned char>& bytes) {
    return {bytes.data(), bytes.data() + bytes.size()};
}

class AvatarsTest : public ws_test::EntityFixture {};

TEST_F(AvatarsTest, BytesAreStoredUnchangedAndReplacedPerUuid) {
    const Uuid player = filledUuid(1);
    const std::vector<unsigned char> first = {1, 2, 3, 0, 5};
    const std::vector<unsigned char> second = {9, 8, 7};
    EXPECT_EQ(workspace::playerAvatarGetBytes(*ws, player).size(), 0u);

    workspace::playerAvatarSetBytes(*ws, player, first.data(), first.size());
    EXPECT_EQ(toVector(workspace::playerAvatarGetBytes(*ws, player)), first);
    workspace::playerAvatarSetBytes(*ws, player, second.data(), second.size());
    EXPECT_EQ(toVector(workspace::playerAvatarGetBytes(*ws, player)), second);
    EXPECT_EQ(value("SELECT COUNT(*) FROM players_avatars2"), "1");

    // The same uuid in the other table is another picture.
    EXPECT_EQ(workspace::teamAvatarGetBytes(*ws, player).size(), 0u);
    // Bytes this short are stored, but they are no picture.
    EXPECT_EQ(workspace::avatarLoadImage(*ws, workspace::AvatarTable::players, player), nullptr);

    EXPECT_THROW(workspace::teamAvatarSetBytes(*ws, Uuid{}, first.data(), first.size()), SQLite::Exception);
    EXPECT_EQ(value("SELECT COUNT(*) FROM teams_avatars2"), "0");
}

TEST_F(AvatarsTest, ImagesAreStoredAsWebpWithAlphaAndLoadAsRgba) {
    const Uuid team = filledUuid(2);
    workspace::teamAvatarSetImage(*ws, team, gradient(12, 7, Pixel::RGBA32));
    const uniqdata<unsigned char> stored = workspace::teamAvatarGetBytes(*ws, team);
    ASSERT_GT(stored.size(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data()), 4), "RIFF");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data()) + 8, 4), "WEBP");

    const Shared<Image> loaded = workspace::avatarLoadImage(*ws, workspace::AvatarTable::teams, team);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->format, Pixel::RGBA32);
    EXPECT_EQ(loaded->width, 12);
    EXPECT_EQ(loaded->height, 7);
    EXPECT_NEAR(loaded->pixels.data()[3], 128, 4);

    // An image without alpha is kept with an opaque one.
    const Uuid player = filledUuid(3);
    workspace::playerAvatarSetImage(*ws, player, gradient(5, 5, Pixel::RGB24));
    const Shared<Image> opaque = workspace::avatarLoadImage(*ws, workspace::AvatarTable::players, player);
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->format, Pixel::RGBA32);
    EXPECT_EQ(opaque->pixels.data()[3], 255);
}

TEST(AvatarDecode, OnlyPicturesOfThreeOrFourChannelsDecode) {
    const uniqdata<unsigned char> png = image::encode(gradient(6, 4, Pixel::RGB24), ImageFileType::PNG);
    ASSERT_GT(png.size(), 15u);
    const Optional<Image> fromPng = workspace::decodeAvatar(png.data(), png.size());
    ASSERT_TRUE(fromPng.has_value());
    EXPECT_EQ(fromPng->format, Pixel::RGBA32);
    EXPECT_EQ(fromPng->width, 6);
    EXPECT_EQ(fromPng->pixels.data()[fromPng->stride + 4 + 1], 16);  // green of (1, 1)

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Case> refused = {
        {"empty", {}},
        {"fifteen bytes of a real picture", std::vector<unsigned char>(png.data(), png.data() + 15)},
        {"sixteen bytes of noise", std::vector<unsigned char>(16, 0x5a)},
        {"truncated picture", std::vector<unsigned char>(png.data(), png.data() + png.size() / 2)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(workspace::decodeAvatar(c.bytes.data(), c.bytes.size()).has_value());
        EXPECT_NE(log.take().find("Avatar of " + std::to_string(c.bytes.size()) + " bytes"), std::string::npos);
    }
}

TEST_F(AvatarsTest, EntityLevelOperationsDispatchOnKind) {
    const Uuid uuid = filledUuid(4);
    const std::vector<unsigned char> bytes(20, 7);

    EXPECT_FALSE(workspace::avatarData(*ws, EntityUuid(EntityKind::Player, uuid)).has_value());
    workspace::avatarSetData(*ws, EntityUuid(EntityKind::Team, uuid), bytes.data(), bytes.size());
    const Optional<uniqdata<unsigned char>> team = workspace::avatarData(*ws, EntityUuid(EntityKind::Team, uuid));
    ASSERT_TRUE(team.has_value());
    EXPECT_EQ(toVector(*team), bytes);
    EXPECT_FALSE(workspace::avatarData(*ws, EntityUuid(EntityKind::Player, uuid)).has_value());

    // Kinds without pictures: no data, storing does nothing, an image is a caller's fault.
    for (EntityKind kind : {EntityKind::Tag, EntityKind::Label, EntityKind::Kit, EntityKind::Shortcut}) {
        const EntityUuid entity(kind, uuid);
        EXPECT_FALSE(workspace::avatarData(*ws, entity).has_value());
        EXPECT_NO_THROW(workspace::avatarSetData(*ws, entity, bytes.data(), bytes.size()));
        EXPECT_THROW(workspace::avatarSetImage(*ws, entity, gradient(2, 2, Pixel::RGBA32)), std::exception);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM players_avatars2"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM teams_avatars2"), "1");

    workspace::avatarSetImage(*ws, EntityUuid(EntityKind::Player, uuid), gradient(3, 3, Pixel::RGBA32));
    EXPECT_NE(workspace::avatarLoadImage(*ws, workspace::AvatarTable::players, uuid), nullptr);
    // A host without a renderer makes no texture, and nothing is cached.
    EXPECT_EQ(workspace::playerAvatarGet(*ws, uuid), nullptr);
    EXPECT_TRUE(ws->playerAvatarCache().empty());
}

}  // namespace
