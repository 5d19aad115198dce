// Cuts made from files and from other cuts, and the media found behind a cut or a drawing.

#include <gtest/gtest.h>

#include <fstream>

#include "util/json/json.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media/source_resolution.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

class CutAndSourceTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        path = dir.file("match.mp4");
        std::ofstream(path) << "0123456789";
        // Not registered with the workspace: these tests are about what is made from it, not its probe.
        video = std::make_shared<media::File>(*ws, MediaID{900}, false);
        ASSERT_TRUE(video->setPath(path));
    }
    static BurnoutTextData burnoutWithText(std::string_view text) {
        BurnoutTextData settings;
        settings.text = std::string(text);
        return settings;
    }
    static std::string burnoutJson(const media::Media& media) {
        ojson::Object out;
        media.burnout()->toJson(out, true);
        return out.write();
    }

    Shared<Workspace> ws;
    std::string path;
    Shared<media::File> video;
};

TEST_F(CutAndSourceTest, CutsOfFilesAndOfCutsShareTheFileAndItsClock) {
    Shared<media::Cut> first = workspace::createCut(*ws, video, 10, 20);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id(), MediaID{0});
    EXPECT_FALSE(first->isDirty());
    EXPECT_EQ(first->submedia()->path(), path);
    EXPECT_NE(first->submedia(), video) << "the cut keeps a file object of its own";
    EXPECT_EQ(first->fileSize(), 10u) << "an unsaved cut reads its size through its source";

    Shared<media::Cut> second = workspace::createCut(*ws, first, 2, 5);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->cutBegin(), 12.0f);
    EXPECT_EQ(second->cutEnd(), 15.0f);
    EXPECT_EQ(second->submedia()->path(), path);
    EXPECT_EQ(first->cutBegin(), 10.0f);
    EXPECT_EQ(first->cutEnd(), 20.0f);

    Shared<media::Cut> early = workspace::createCut(*ws, first, -30, -12);
    EXPECT_EQ(early->cutBegin(), 0.0f);
    EXPECT_EQ(early->cutEnd(), 0.0f);

    float offset = -1;
    Shared<media::Media> raw = resolveRawVideoFile(&host, second, &offset);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type(), media::Type::file);
    EXPECT_EQ(static_cast<media::File&>(*raw).path(), path);
    EXPECT_EQ(offset, 12.0f);
    EXPECT_EQ(resolveRawVideoFile(&host, video, &offset), video);
    EXPECT_EQ(offset, 0.0f);
    EXPECT_TRUE(host.notifications.empty());
}

TEST_F(CutAndSourceTest, WhatCannotBeCut) {
    auto empty = std::make_shared<media::File>(*ws, MediaID{901}, true);
    EXPECT_FALSE(workspace::createCut(*ws, empty, 1, 2)) << "no size, no cut";
    Shared<media::Assembling> montage = workspace::createAssemblingMedia(*ws, {});
    EXPECT_FALSE(workspace::createCut(*ws, montage, 1, 2));

    auto cut = std::make_shared<media::Cut>(*ws, MediaID{0});
    cut->setCutEnd(-1);
    EXPECT_EQ(cut->cutEnd(), 0.0f);
    EXPECT_FALSE(cut->isAvailable()) << "without a source";
    EXPECT_FALSE(cut->cloudUuid());
    cut->connectCloud(MediaUuid(Uuid::random()));
    ASSERT_TRUE(cut->submedia());
    EXPECT_NE(cut->uuid(), cut->submedia()->uuid()) << "the cut takes a fresh uuid, its source the given one";
    EXPECT_EQ(cut->cloudUuid(), Optional<MediaUuid>(cut->submedia()->uuid()));
}

TEST_F(CutAndSourceTest, OnlyFilesAndCutsHaveRawVideo) {
    Shared<media::PlayerLayout> layout = workspace::createPlayerLayoutMedia(*ws, {});
    float offset = 3;
    EXPECT_FALSE(resolveRawVideoFile(nullptr, layout, &offset));
    EXPECT_TRUE(host.notifications.empty()) << "silent without a notifier";
    host.translations["ERROR_RAW_VIDEO_FOOTAGE"] = "Not a video";
    EXPECT_FALSE(resolveRawVideoFile(&host, layout, nullptr));
    ASSERT_EQ(host.notifications.size(), 1u);
    EXPECT_EQ(host.notifications[0], std::make_pair(NotificationTitle::error, std::string("Not a video")));
    EXPECT_FALSE(resolveRawVideoFile(&host, nullptr, &offset));
    EXPECT_EQ(host.notifications.size(), 1u);
}

TEST_F(CutAndSourceTest, DrawingsInheritTheBurnoutOfWhatTheyAreDrawnOn) {
    video->setBurnout(burnoutWithText("source"));
    Shared<media::Media> inner = std::make_shared<media::DynamicDrawing>(*ws, MediaID{0}, video);
    Shared<media::Media> outer = std::make_shared<media::DynamicDrawing>(*ws, MediaID{0}, inner);
    EXPECT_EQ(resolveSourceMedia(outer), video) << "drawings on drawings lead to the file";

    inheritSourceBurnout(outer);
    ASSERT_TRUE(outer->burnout());
    EXPECT_EQ(burnoutJson(*outer), burnoutJson(*video));
    EXPECT_FALSE(outer->isDirty());
    EXPECT_FALSE(inner->burnout()) << "only the media asked about changes";

    inner->setBurnout(burnoutWithText("own"));
    inheritSourceBurnout(inner);
    EXPECT_EQ(inner->burnout()->text, "own");

    Shared<media::Media> file = video;
    video->setBurnout({});
    inheritSourceBurnout(file);
    EXPECT_FALSE(video->burnout()) << "a file is its own source";
    Shared<media::Media> bare = std::make_shared<media::DynamicDrawing>(*ws, MediaID{0}, video);
    inheritSourceBurnout(bare);
    EXPECT_FALSE(bare->burnout());
}

}  // namespace
