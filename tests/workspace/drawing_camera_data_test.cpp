// A dynamic drawing's camera data in the workspace: the stored tracking formats and their upgrade,
// the resources of a copy, and saves that run while another thread resets the camera data.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "util/json/json.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_duplicate.h"
#include "workspace/media_resources.h"
#include "workspace/media_save.h"
#include "workspace_test_support.h"

namespace {

using ws_test::run;

std::vector<u8> floatBytes(const std::vector<float>& values) {
    std::vector<u8> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

class DrawingCameraTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        // Not registered with the workspace: these tests are about the kinds drawn on it, not its probe.
        video = std::make_shared<media::File>(*ws, MediaID{900}, true);
        drawing = workspace::createDynamicDrawingMedia(*ws, {}, video);
    }

    i64 storeResource(const std::vector<u8>& bytes) {
        Workspace* w = ws.get();
        Optional<i64> row;
        workspace::mediaResourceSave(w, drawing->id(), "camera_tracking", row, bytes.data(), bytes.size(), 4);
        return *row;
    }
    std::vector<u8> loadResource(std::string_view name, Optional<i64> row) {
        Workspace* w = ws.get();
        uniqdata<unsigned char> out;
        if (!workspace::mediaResourceLoad(w, name, row, out)) return {};
        return std::vector<u8>(out.begin(), out.end());
    }
    // A drawing of the same row loaded from the given JSON.
    Shared<media::DynamicDrawing> loaded(const std::string& json) {
        auto d = std::make_shared<media::DynamicDrawing>(*ws, drawing->id(), video);
        ojson::ValuePtr in = ojson::parse(json);
        EXPECT_TRUE(run(*ws, d->parseJSON(std::move(*in->asObject()))));
        return d;
    }
    ojson::ValuePtr save(media::DynamicDrawing& d, media::FillJSONParams params = {}) {
        auto out = std::make_unique<ojson::Object>();
        EXPECT_TRUE(d.fillJSON(*out, params));
        return out;
    }

    Shared<Workspace> ws;
    Shared<media::File> video;
    Shared<media::DynamicDrawing> drawing;
};

TEST_F(DrawingCameraTest, OlderTrackingFormatsLoadAsPosesAndAreRewrittenAsTheCurrentOne) {
    struct Case {
        const char* key;
        std::vector<float> records;
        std::size_t bytesCut;  // bytes dropped from the end
        u64 frames;
        CameraPoseCell_V3 second;  // the pose of frame 1
    };
    const std::vector<Case> cases = {
        {"tracking_data_id", {0.1f, 0.2f, 0.5f, 0.3f, 0.4f, 0.6f, 0.5f, 0.6f, 0.7f}, 0, 3, {1, 2, 3, 0.3f, 0.4f, 0, 0.6f}},
        {"tracking_data_id", {0.1f, 0.2f, 0.5f, 0.3f, 0.4f, 0.6f, 0.5f, 0.6f, 0.7f}, 1, 0, {}},
        {"tracking_data2_id", {1, 1, 1, 0.1f, 0.1f, 0.5f, 4, 5, 6, 0.2f, 0.3f, 0.4f}, 0, 2, {4, 5, 6, 0.2f, 0.3f, 0, 0.4f}},
        {"tracking_data2_id", {1, 1, 1, 0.1f, 0.1f, 0.5f}, 4, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.records.size() * 4 - c.bytesCut) + " bytes");
        std::vector<u8> bytes = floatBytes(c.records);
        bytes.resize(bytes.size() - c.bytesCut);
        const i64 row = storeResource(bytes);
        Shared<media::DynamicDrawing> d =
            loaded(fmt::format(R"({{"scene":{{}},"{}":{},"camera_pos":"1 2 3"}})", c.key, row));
        ASSERT_EQ(d->trackingFrameCount(), c.frames);
        if (c.frames == 0) {
            EXPECT_FALSE(d->hasStaticCamera()) << "a tracked drawing has no static camera";
            continue;
        }
        EXPECT_EQ(*d->cameraPoseAt(1), c.second);
        EXPECT_TRUE(d->isTrackingDirty());

        ojson::ValuePtr out = save(*d);
        EXPECT_FALSE(out->asObject()->find(c.key));
        EXPECT_EQ(out->asObject()->getNumber("tracking_data3_id").toInt64(), row) << "rewritten in place";
        EXPECT_FALSE(out->asObject()->find("camera_pos"));
        const std::vector<u8> rewritten = loadResource("camera_tracking", row);
        ASSERT_EQ(rewritten.size(), c.frames * CameraPoseCell_V3::kSize);

        Shared<media::DynamicDrawing> again = loaded(out->write());
        EXPECT_EQ(again->trackingFormat(), 3);
        EXPECT_EQ(*again->cameraPoseAt(1), c.second);
        EXPECT_FALSE(again->isTrackingDirty());
    }
}

TEST_F(DrawingCameraTest, CurrentFormatFramesAndTheStaticPose) {
    const i64 row = storeResource(std::vector<u8>(56, 0));
    Shared<media::DynamicDrawing> d = loaded(fmt::format(R"({{"scene":{{}},"tracking_data3_id":{}}})", row));
    EXPECT_EQ(d->trackingFrameCount(), 2u);
    EXPECT_FALSE(d->cameraPoseAt(2));
    EXPECT_FALSE(d->setCameraPoseAt(2, {}));
    EXPECT_TRUE(d->isTrackingDirty()) << "even a refused pose marks the tracking";

    d->setTrackingFrameCount(8);
    for (u64 f = 4; f < 7; ++f) d->setCameraPoseAt(f, {static_cast<float>(f), 0, 0, 0, 0, 0, 1});
    d->eraseTrackingRange(5, 5);
    EXPECT_FLOAT_EQ(d->cameraPoseAt(5)->x, 5.0f) << "frame 5 is now between the keys of 4 and 6";
    EXPECT_EQ(d->cameraTracking().lock()->keyframeCount(), 4u);

    Shared<media::DynamicDrawing> still = loaded(R"({"scene":{},"camera_pos":"1 2 3","camera_transform2":"0 0 0 1"})");
    const CameraPoseCell_V3 pose{4, 5, 6, 0.1f, 0.2f, 0.3f, 0.9f};
    EXPECT_TRUE(still->setCameraPoseAt(77, pose));
    EXPECT_EQ(*still->cameraPoseAt(3), pose);
    EXPECT_TRUE(still->hasStaticCamera());
}

TEST_F(DrawingCameraTest, LegacyProjectsMappingAndImport) {
    EXPECT_TRUE(drawing->isLegacyProject());
    EXPECT_FALSE(drawing->isValidForAnalysis());
    drawing->setTrackingFrameCount(2);
    EXPECT_TRUE(drawing->isValidForAnalysis()) << "a legacy drawing with tracking frames";
    drawing->resetCameraData();
    EXPECT_FALSE(drawing->isLegacyProject());
    EXPECT_EQ(drawing->trackingFrameCount(), 2u) << "the reset keeps the frame count";

    dynamic_drawing::CameraSolveData mapping;
    mapping.isCameraSolved = {1, 1};
    mapping.trackingShifts = {Vec2f(1, 2)};
    std::vector<u8> mappingBytes;
    mapping.serialize(mappingBytes);
    const std::vector<u8> poses(29, 0);
    Expected<EmptyType, ErrorData> failed =
        drawing->importFromAnalysisData(mappingBytes.data(), mappingBytes.size(), poses.data(), poses.size());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Failed to deserialize camera poses data");
    EXPECT_EQ(*drawing->mappingData(), mapping) << "what was read before the failure stays";
    EXPECT_EQ(drawing->cameraTracking().lock()->keyframeCount(), 0u);

    ASSERT_TRUE(drawing->importFromAnalysisData(mappingBytes.data(), mappingBytes.size(), poses.data(), 28));
    EXPECT_TRUE(drawing->isValidForAnalysis());
    EXPECT_TRUE(drawing->isMappingFinished());

    ojson::ValuePtr out = save(*drawing);
    Shared<media::DynamicDrawing> back = loaded(out->write());
    EXPECT_FALSE(back->isLegacyProject());
    EXPECT_EQ(*back->mappingData(), mapping) << "the mapping data is stored with the drawing";
}

TEST_F(DrawingCameraTest, ACopyWritesItsCameraDataToRowsOfItsOwn) {
    drawing->resetCameraData();  // no longer legacy: the mapping data is stored
    drawing->mappingData()->isCameraSolved = {1, 0, 1};
    drawing->setTrackingFrameCount(3);
    drawing->setCameraPoseAt(1, {1, 2, 3, 0, 0, 0, 1});
    const std::vector<u8> jpeg = {0xff, 0xd8, 0xff, 0xd9};
    drawing->saveThumbnail(jpeg.data(), jpeg.size());
    drawing->setName("Drawing");
    drawing->setDirectory(ws->rootDirectory());
    WatcherMaster scope;
    workspace::MediaDuplicateResult duplicated = run(*ws, workspace::mediaDuplicate(*ws, scope, SRef<media::Media>(drawing)));
    ASSERT_TRUE(duplicated) << duplicated.error().message;
    const Optional<i64> tracking = drawing->trackingId(), mapping = drawing->mappingId();
    ASSERT_TRUE(tracking && mapping);
    const std::string originalRows = query("SELECT group_concat(id || ':' || hex(data), ',') FROM media_resources WHERE media_id = " +
                                           std::to_string(drawing->id().value));

    auto copy = std::dynamic_pointer_cast<media::DynamicDrawing>(*duplicated);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, drawing);
    EXPECT_TRUE(copy->trackingId() && copy->trackingId() != tracking);
    EXPECT_TRUE(copy->mappingId() && copy->mappingId() != mapping);
    EXPECT_FALSE(copy->thumbnailId());
    EXPECT_EQ(copy->mappingData()->isCameraSolved, (std::vector<u32>{1, 0, 1}));
    EXPECT_EQ(copy->cameraPoseAt(1)->z, 3.0f);

    // Changing and saving the copy leaves every row of the original as it was.
    copy->mappingData()->isCameraSolved = {0};
    copy->setCameraPoseAt(1, {9, 9, 9, 0, 0, 0, 1});
    ASSERT_TRUE(run(*ws, workspace::mediaSave(*ws, scope, copy, {})));
    EXPECT_EQ(query("SELECT group_concat(id || ':' || hex(data), ',') FROM media_resources WHERE media_id = " +
                    std::to_string(drawing->id().value)),
              originalRows);
    EXPECT_EQ(query("SELECT count(*) FROM media_resources WHERE id IN (" + std::to_string(*copy->trackingId()) + "," +
                    std::to_string(*copy->mappingId()) + ") AND media_id = " + std::to_string(copy->id().value)),
              "2");
}

// The save holds both camera locks while it writes; another thread resetting the camera data
// takes them too. Both take them in one order, so neither waits on the other for good.
TEST_F(DrawingCameraTest, SavesRunningBesideResetsOnAnotherThreadFinish) {
    drawing->resetCameraData();
    drawing->setTrackingFrameCount(50);
    std::atomic<bool> stop = false;
    std::atomic<int> resets = 0;
    std::thread resetter([&] {
        while (!stop) {
            drawing->resetCameraData();
            drawing->setCameraPoseAt(3, {1, 1, 1, 0, 0, 0, 1});
            drawing->isValidForAnalysis();
            ++resets;
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    int saves = 0;
    while (std::chrono::steady_clock::now() < until || resets < 20 || saves < 20) {
        save(*drawing);
        ++saves;
    }
    stop = true;
    resetter.join();
    EXPECT_GE(saves, 20);
    EXPECT_GE(resets.load(), 20);
}

}  // namespace
