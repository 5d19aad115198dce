// The camera pose: setters, matrices, the worked projections of a broadcast-like camera, the
// conversions back to the ground, interpolation, and the text and JSON forms.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "util/json/json.h"
#include "visual/camera_pose.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// A camera 10 m above the origin looking along +x, tilted 0.3 rad down, on a 16:9 image.
CameraPose broadcastPose() {
    CameraPose pose;
    pose.setPosition({0, 10, 0});
    pose.setHorizontalAngle(0);
    pose.setVerticalAngle(-0.3f);
    pose.setAspectRatio(16.0f / 9.0f);
    return pose;
}

Vec2f project(const Mat4& projection, const CameraPose& pose, Vec3f point) {
    const Vec4f c = Mat4::transform(Mat4::multiply(projection, pose.viewMatrix()), {point.x, point.y, point.z, 1});
    return {c.x / c.w * 0.5f + 0.5f, c.y / c.w * 0.5f + 0.5f};
}

TEST(CameraPoseSetters, WrapClampAndSwitchLookAtOff) {
    struct Case {
        const char* name;
        void (*apply)(CameraPose&);
        float (*read)(const CameraPose&);
        float expected;
    };
    const Case cases[] = {
        {"yaw 7 wraps", [](CameraPose& p) { p.setHorizontalAngle(7.0f); },
         [](const CameraPose& p) { return p.horizontalAngle(); }, 0.7168147f},
        {"yaw -1 keeps its sign", [](CameraPose& p) { p.setHorizontalAngle(-1.0f); },
         [](const CameraPose& p) { return p.horizontalAngle(); }, -1.0f},
        {"yaw -7 wraps to the negative side", [](CameraPose& p) { p.setHorizontalAngle(-7.0f); },
         [](const CameraPose& p) { return p.horizontalAngle(); }, -0.7168147f},
        {"yaw of float 2π is not 0", [](CameraPose& p) { p.setHorizontalAngle(2 * Pi); },
         [](const CameraPose& p) { return p.horizontalAngle(); }, 1.7484556e-7f},
        {"pitch never up", [](CameraPose& p) { p.setVerticalAngle(0.3f); },
         [](const CameraPose& p) { return p.verticalAngle(); }, 0.0f},
        {"pitch never straight down", [](CameraPose& p) { p.setVerticalAngle(-2.0f); },
         [](const CameraPose& p) { return p.verticalAngle(); }, -1.5697963f},
        {"fov 0 is raised", [](CameraPose& p) { p.setFov(0); }, [](const CameraPose& p) { return p.fov(); }, 0.01f},
        {"fov 4 is lowered", [](CameraPose& p) { p.setFov(4); }, [](const CameraPose& p) { return p.fov(); },
         3.1415927f},
        {"roll unchanged", [](CameraPose& p) { p.setRollAngle(9.5f); },
         [](const CameraPose& p) { return p.rollAngle(); }, 9.5f},
    };
    for (const Case& c : cases) {
        CameraPose pose;
        c.apply(pose);
        EXPECT_NEAR(c.read(pose), c.expected, 1e-7f) << c.name;
    }

    // Angle setters switch look-at off; position, fov and aspect do not.
    void (*const switchesOff[])(CameraPose&) = {[](CameraPose& p) { p.setHorizontalAngle(1); },
                                                [](CameraPose& p) { p.setVerticalAngle(-1); },
                                                [](CameraPose& p) { p.setRollAngle(1); }};
    for (auto apply : switchesOff) {
        CameraPose pose;
        pose.setLookAt({1, 2, 3});
        apply(pose);
        EXPECT_FALSE(pose.lookAtActive());
    }
    void (*const keepsOn[])(CameraPose&) = {[](CameraPose& p) {
                                                p.setPosition({4, 5, 6});
                                            },
                                            [](CameraPose& p) { p.setFov(1); },
                                            [](CameraPose& p) { p.setAspectRatio(2); }};
    for (auto apply : keepsOn) {
        CameraPose pose;
        pose.setLookAt({1, 2, 3});
        apply(pose);
        EXPECT_TRUE(pose.lookAtActive());
        EXPECT_EQ(pose.lookAtTarget(), (Vec3f{1, 2, 3}));
    }
}

TEST(CameraPoseSetters, AssignCopiesRawValuesAndSetFromClamps) {
    CameraPose source;
    source.setPosition({1, 2, 3});
    source.setFov(1.2f);
    source.setAspectRatio(2);
    CameraPose raw;
    raw.setLookAt({7, 7, 7});
    raw.setAspectRatio(3);
    raw.assign(source);
    EXPECT_EQ(raw.position(), (Vec3f{1, 2, 3}));
    EXPECT_FLOAT_EQ(raw.fov(), 1.2f);
    EXPECT_FLOAT_EQ(raw.aspectRatio(), 3) << "assign keeps this pose's aspect";
    EXPECT_EQ(raw.lookAtTarget(), (Vec3f{7, 7, 7}));
    EXPECT_FALSE(raw.lookAtActive());

    // An unclamped source (as read from JSON) comes out wrapped and clamped through setFrom.
    ojson::Object json;
    json.setString("position", "1 2 3");
    json.setFloat("horizontal_angle", 7);
    json.setFloat("vertical_angle", 0.5f);
    json.setFloat("roll_angle", 0);
    json.setFloat("fov", 5);
    CameraPose unclamped;
    ASSERT_TRUE(unclamped.fromJson(json));
    unclamped.setAspectRatio(1.5f);
    CameraPose copy;
    copy.setFrom(unclamped);
    EXPECT_NEAR(copy.horizontalAngle(), 0.7168147f, 1e-6f);
    EXPECT_EQ(copy.verticalAngle(), 0);
    EXPECT_EQ(copy.fov(), CameraPose::MaxFov);
    EXPECT_EQ(copy.aspectRatio(), 1.5f);
    EXPECT_FALSE(copy.lookAtActive());
}

TEST(CameraPoseSetters, MovesAlongTheYawOnTheGround) {
    CameraPose pose;
    pose.setPosition({1, 5, 1});
    pose.setHorizontalAngle(Pi / 2);
    pose.moveForward(2);
    EXPECT_NEAR(pose.position().x, 1, 1e-5f);
    EXPECT_NEAR(pose.position().z, 3, 1e-5f);
    pose.moveSideways(1);
    EXPECT_NEAR(pose.position().x, 0, 1e-5f);
    EXPECT_EQ(pose.position().y, 5);
}

TEST(CameraPoseProjection, WorkedNumbersOfABroadcastCamera) {
    const CameraPose pose = broadcastPose();
    const Vec2f centre = pose.worldToScreen(false, {30, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5335f, 5e-5f);
    const Vec2f left = pose.worldToScreen(false, {30, 0, 5});
    EXPECT_NEAR(left.x, 0.3631f, 5e-5f);
    EXPECT_NEAR(left.y, centre.y, 1e-5f);
    EXPECT_NEAR(pose.worldToScreen(true, {30, 0, 5}).x, 0.3631f * 16 / 9, 1e-4f);
    EXPECT_NEAR(pose.worldToScreen(false, {30, 5, 0}).y, 0.2912f, 5e-5f);

    const Vec3f back = pose.screenToGround(left);
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_EQ(back.y, 0);
    EXPECT_NEAR(back.z, 5, 1e-3f);

    // The horizon row, and a point above it meets the ground far ahead instead of behind.
    EXPECT_NEAR(pose.worldToScreen(false, {5000, 0, 0}).y, 0.0274f, 5e-5f);
    const Vec3f far = pose.screenToGround({0.5f, 0.0f});
    EXPECT_NEAR(far.x, 3855, 5);
    EXPECT_NEAR(far.z, 0, 1e-2f);

    CameraPose turned = pose;
    turned.setHorizontalAngle(Pi / 2);
    EXPECT_NEAR(turned.worldToScreen(false, {5, 0, 30}).x, 0.637f, 5e-4f);
}

TEST(CameraPoseProjection, OffAxisProjectionZoomsAndShiftsTheImage) {
    const CameraPose pose = broadcastPose();
    const Mat4 plain = pose.projectionMatrix(1, 3500);
    const Mat4 offAxis = pose.offAxisProjection(1, 0, 0, 1, 3500);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(offAxis[i], plain[i], 1e-5f) << "element " << i;

    const Vec2f zoomed = project(pose.offAxisProjection(2, 0.1f, 0, 1, 3500), pose, {30, 0, 5});
    EXPECT_NEAR(zoomed.x, 0.0262f, 2e-4f);
    EXPECT_NEAR(zoomed.y, (0.5335f - 0.5f) * 2 + 0.5f, 2e-4f);
}

TEST(CameraPoseProjection, PointsBehindTheCameraAreMirroredUnlessVisibilityIsAsked) {
    const CameraPose pose = broadcastPose();
    // The point mirrored through the camera centre lands where the point in front does.
    const Vec2f front = pose.worldToScreen(false, {30, 0, 5});
    const Vec2f behind = pose.worldToScreen(false, {-30, 20, -5});
    EXPECT_NEAR(behind.x, front.x, 1e-4f);
    EXPECT_NEAR(behind.y, front.y, 1e-4f);
    EXPECT_FALSE(pose.worldToScreenIfVisible(false, {-30, 20, -5}).has_value());
    const Optional<Vec2f> visible = pose.worldToScreenIfVisible(false, {30, 0, 5});
    ASSERT_TRUE(visible.has_value());
    EXPECT_EQ(*visible, pose.worldToScreen(false, {30, 0, 5}));
}

TEST(CameraPoseProjection, RollAndLookAtTurnTheView) {
    CameraPose rolled = broadcastPose();
    rolled.setRollAngle(0.2f);
    const Vec2f left = rolled.worldToScreen(false, {30, 0, 5});
    EXPECT_NE(left.y, rolled.worldToScreen(false, {30, 0, -5}).y) << "a rolled horizon is tilted";

    CameraPose looking;
    looking.setPosition({0, 10, 0});
    looking.setLookAt({30, 0, 5});
    const Vec2f centre = looking.worldToScreen(false, {30, 0, 5});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    const Vec3f back = looking.screenToGround({0.5f, 0.5f});
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_NEAR(back.z, 5, 1e-3f);
}

TEST(CameraPoseProjection, HeightsAndFacingAngle) {
    const CameraPose pose = broadcastPose();
    const float height = pose.screenHeightOf({30, 0, 5}, 2);
    EXPECT_GT(height, 0);
    EXPECT_NEAR(height, pose.worldToScreen(false, {30, 0, 5}).y - pose.worldToScreen(false, {30, 2, 5}).y, 1e-7f);
    const float row = pose.worldToScreen(false, {30, 1.8f, 5}).y;
    // Exact at the foot and one metre up, approximate between (the metre's image is taken as constant).
    EXPECT_NEAR(pose.heightAtScreenY({0, pose.worldToScreen(false, {30, 0, 5}).y}, 30, 5), 0, 1e-5f);
    EXPECT_NEAR(pose.heightAtScreenY({0, pose.worldToScreen(false, {30, 1, 5}).y}, 30, 5), 1, 1e-5f);
    EXPECT_NEAR(pose.heightAtScreenY({0, row}, 30, 5), 1.8f, 0.05f);
    // On the line of sight the bottom edge lies straight towards the camera (−x): yaw −π/2 − π.
    const float angle = pose.screenAngleAt(30, 0);
    EXPECT_NEAR(std::remainder(angle + Pi / 2 + Pi, 2 * Pi), 0, 1e-4f);
}

// Random ground points that the camera sees come back from their image, and the batch agrees
// with the single conversion.
TEST(CameraPoseProjection, VisibleGroundPointsSurviveTheRoundTripSingleAndBatched) {
    std::mt19937 random(83);
    std::uniform_real_distribution<float> angle(-Pi, Pi);
    std::uniform_real_distribution<float> pitch(-1.2f, -0.15f);
    std::uniform_real_distribution<float> height(3, 40);
    std::uniform_real_distribution<float> unit(0.05f, 0.95f);
    int checked = 0;
    for (int poseIndex = 0; poseIndex < 20; ++poseIndex) {
        CameraPose pose;
        pose.setPosition({unit(random) * 50 - 25, height(random), unit(random) * 30 - 15});
        pose.setHorizontalAngle(angle(random));
        pose.setVerticalAngle(pitch(random));
        pose.setFov(0.3f + unit(random));
        pose.setAspectRatio(16.0f / 9.0f);

        std::vector<Vec2f> screens;
        std::vector<Vec3f> grounds;
        for (int i = 0; i < 50; ++i) {
            // A screen point below the horizon, its ground point, and that point's image.
            const Vec3f ground = pose.screenToGround({unit(random), unit(random)});
            const Optional<Vec2f> image = pose.worldToScreenIfVisible(false, ground);
            if (!image || image->y < 0 || image->y > 1 || image->x < 0 || image->x > 1) continue;
            const float distance = std::hypot(ground.x - pose.position().x, ground.z - pose.position().z);
            if (distance > 300) continue;  // grazing rays lose float precision
            const Vec3f back = pose.screenToGround(*image);
            EXPECT_NEAR(back.x, ground.x, 1e-3f * distance + 1e-3f);
            EXPECT_NEAR(back.z, ground.z, 1e-3f * distance + 1e-3f);
            screens.push_back(*image);
            grounds.push_back(back);
            ++checked;
        }
        GroundRayCache cache;
        std::vector<Vec2f> batch(screens.size());
        CameraPose::screenToGroundBatch(pose.projectionMatrix(1, 350), pose.viewMatrixFromAngles(), pose, cache,
                                        static_cast<u32>(screens.size()), screens.data(), batch.data());
        EXPECT_TRUE(cache.filled);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            EXPECT_NEAR(batch[i].x, grounds[i].x, 1e-3f + 1e-5f * std::abs(grounds[i].x));
            EXPECT_NEAR(batch[i].y, grounds[i].z, 1e-3f + 1e-5f * std::abs(grounds[i].z));
        }
    }
    EXPECT_GT(checked, 500);

    // The batch clamps to the horizon like the single conversion.
    const CameraPose pose = broadcastPose();
    GroundRayCache cache;
    const Vec2f above{0.5f, 0.0f};
    Vec2f out;
    CameraPose::screenToGroundBatch(pose.projectionMatrix(1, 350), pose.viewMatrixFromAngles(), pose, cache, 1, &above,
                                    &out);
    EXPECT_NEAR(out.x, pose.screenToGround(above).x, 1);
}

TEST(CameraPoseInterpolation, EndsReproduceTheirPoses) {
    CameraPose a = broadcastPose();
    a.setHorizontalAngle(3.0f);
    a.setRollAngle(0.1f);
    a.setFov(0.5f);
    CameraPose b;
    b.setPosition({5, 2, -3});
    b.setHorizontalAngle(-2.5f);
    b.setVerticalAngle(-0.7f);
    b.setFov(1.0f);
    CameraPose result;
    result.setAspectRatio(2);
    result.setLookAt({1, 1, 1});
    for (const auto& [t, end] : {std::pair{0.0f, &a}, std::pair{1.0f, &b}}) {
        result.interpolate(a, b, t);
        EXPECT_EQ(result.position(), end->position());
        EXPECT_NEAR(result.horizontalAngle(), end->horizontalAngle(), 1e-5f);
        EXPECT_NEAR(result.verticalAngle(), end->verticalAngle(), 1e-5f);
        EXPECT_FLOAT_EQ(result.rollAngle(), end->rollAngle());
        EXPECT_FLOAT_EQ(result.fov(), end->fov());
        EXPECT_EQ(result.aspectRatio(), 2);
        EXPECT_TRUE(result.lookAtActive()) << "interpolation writes the fields, not the look-at";
    }
    // Half-way between yaw 3 and −2.5 goes the short way, across ±π.
    result.interpolate(a, b, 0.5f);
    EXPECT_GT(std::abs(result.horizontalAngle()), 2.9f);
}

TEST(CameraPoseText, DefaultPose) {
    const CameraPose pose;
    EXPECT_EQ(pose.toString(), "CameraPose(pos=(0, 0, 0) angles=0 0 0 fov=0.62831855)");
    EXPECT_EQ(pose.aspectRatio(), 1);
    EXPECT_FALSE(pose.lookAtActive());
    CameraPose moved;
    moved.setPosition({1.5f, -2, 0.1f});
    moved.setVerticalAngle(-0.3f);
    EXPECT_EQ(moved.toString(), "CameraPose(pos=(1.5, -2, 0.1) angles=0 -0.3 0 fov=0.62831855)");
}

TEST(CameraPoseJson, WritesTextPositionAndFourNumbers) {
    ojson::Object json;
    json.setString("position", "stale");
    CameraPose pose;
    pose.setAspectRatio(2);
    pose.setLookAt({1, 2, 3});
    pose.toJson(json);
    EXPECT_EQ(
        json.write(),
        R"({"fov":0.6283185482025146,"horizontal_angle":0,"position":"0.000000 0.000000 0.000000","roll_angle":0,"vertical_angle":0})");
    CameraPose other;
    other.setPosition({1.5f, 0, -0.1f});
    other.toJson(json);
    EXPECT_EQ(json.getString("position").payload(), "1.500000 0.000000 -0.100000");
}

TEST(CameraPoseJson, ReadsTextOrArrayAndStopsAtTheFirstBadKey) {
    struct Case {
        const char* name;
        const char* json;
        bool ok;
        Vec3f position;
        float fov;
    };
    const Vec3f keep{9, 9, 9};
    const Case cases[] = {
        {"text",
         R"({"position":"1 2.5 -3e1 trailing","horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":0.7})",
         true,
         {1, 2.5f, -30},
         0.7f},
        {"array",
         R"({"position":[0,0,0],"horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":0.7})",
         true,
         {0, 0, 0},
         0.7f},
        {"two numbers", R"({"position":[1,2],"horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":0.7})",
         false, keep, 9},
        {"short text", R"({"position":"1 2","horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":0.7})",
         false, keep, 9},
        {"text element",
         R"({"position":[1,"2",3],"horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":0.7})", false, keep,
         9},
        {"object position", R"({"position":{},"horizontal_angle":1})", false, keep, 9},
        {"no fov",
         R"({"position":"4 5 6","horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0})",
         false,
         {4, 5, 6},
         9},
        {"text fov",
         R"({"position":"4 5 6","horizontal_angle":1,"vertical_angle":-0.5,"roll_angle":0,"fov":"1"})",
         false,
         {4, 5, 6},
         9},
    };
    for (const Case& c : cases) {
        ojson::ValuePtr root = ojson::parse(c.json);
        ASSERT_TRUE(root) << c.name;
        CameraPose pose;
        pose.setPosition(keep);
        pose.setFov(9);
        const float fovBefore = pose.fov();
        pose.setAspectRatio(2.5f);
        pose.setLookAt({7, 8, 9});
        EXPECT_EQ(pose.fromJson(root->castObject()), c.ok) << c.name;
        EXPECT_EQ(pose.position(), c.position) << c.name;
        EXPECT_FLOAT_EQ(pose.fov(), c.fov == 9 ? fovBefore : c.fov) << c.name;
        EXPECT_EQ(pose.aspectRatio(), 2.5f) << c.name;
        EXPECT_EQ(pose.lookAtTarget(), (Vec3f{7, 8, 9})) << c.name;
        if (std::string_view(c.name) == "no fov") {
            EXPECT_EQ(pose.horizontalAngle(), 1) << "read before the missing key";
            EXPECT_EQ(pose.verticalAngle(), -0.5f);
        }
    }

    // What toJson writes reads back, unclamped values included.
    CameraPose written = broadcastPose();
    written.setRollAngle(0.25f);
    ojson::Object json;
    written.toJson(json);
    CameraPose read;
    ASSERT_TRUE(read.fromJson(json));
    EXPECT_EQ(read.toString(), written.toString());
}

}  // namespace
