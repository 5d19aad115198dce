#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.h"
#include "util/image/codec.h"
#include "util/render/texture.h"
#include "workspace/avatars.h"
#include "workspace/entity_cleanup.h"
#include "workspace/entity_test_support.h"

namespace {

Image solidAvatar(i32 width, i32 height) {
    Image out = image::allocate(width, height, Pixel::RGBA32);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) out.pixels.data()[i] = i % 4 == 3 ? 255 : 90;
    return out;
}

// A workspace whose host makes real textures with the test's renderer, counting them.
class AvatarTextureTest : public gltest::RendererTest {
protected:
    void SetUp() override {
        gltest::RendererTest::SetUp();
        workspaces.fakeHost().textureMaker = [this](const Image& image) {
            ++made;
            auto texture = std::make_shared<Texture>(renderer.get());
            texture->create(*renderer, TextureFilter::Linear, 0);
            texture->uploadImage(image);
            return texture;
        };
        ws = workspaces.open();
    }
    void TearDown() override {
        ws.reset();
        gltest::RendererTest::TearDown();
    }

    struct Workspaces : ws_test::WorkspaceFixture {
        void TestBody() override {}
        Shared<Workspace> open() { return openWorkspace(); }
        ws_test::FakeHost& fakeHost() { return host; }
    };
    Workspaces workspaces;
    Shared<Workspace> ws;
    int made = 0;
};

TEST_F(AvatarTextureTest, OneTexturePerUuidWhileHeldAndANewOneWhenStale) {
    const Uuid player = ws_test::filledUuid(7);

    // No picture: nothing made and nothing cached.
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), nullptr);
    EXPECT_TRUE(ws->playerAvatarCache().empty());
    EXPECT_EQ(made, 0);

    workspace::playerAvatarSetImage(*ws, player, solidAvatar(4, 3));
    Shared<Texture> first = workspace::playerAvatarGet(*ws, player);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isValid());
    EXPECT_EQ(first->width(), 4u);
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), first);
    EXPECT_EQ(made, 1);
    // The team cache is separate: the same uuid there has no picture.
    EXPECT_EQ(workspace::teamAvatarGet(*ws, player), nullptr);

    // Bytes saved from an import leave the cache alone while the old texture is held.
    const uniqdata<unsigned char> other = image::encode(solidAvatar(6, 6), ImageFileType::PNG);
    workspace::playerAvatarSetBytes(*ws, player, other.data(), other.size());
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), first);
    EXPECT_EQ(made, 1);

    // A new image marks the entry stale: the next get remakes it though the old one is held.
    workspace::playerAvatarSetImage(*ws, player, solidAvatar(8, 2));
    Shared<Texture> second = workspace::playerAvatarGet(*ws, player);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), 8u);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), second);
    EXPECT_EQ(ws->playerAvatarCache().size(), 1u);

    // Released by every holder: the next get makes a new one in the same entry.
    first.reset();
    second.reset();
    Shared<Texture> third = workspace::playerAvatarGet(*ws, player);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(ws->playerAvatarCache().size(), 1u);

    // Removing the row leaves the cache: a held texture is still handed out.
    EXPECT_TRUE(workspace::playerAvatarRemove(*ws, player));
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), third);
    third.reset();
    EXPECT_EQ(workspace::playerAvatarGet(*ws, player), nullptr);
    EXPECT_EQ(made, 3);
}

}  // namespace
