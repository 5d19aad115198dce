// The visual library's geometry drawn with the renderer: a pitch and its ground grid projected
// through a broadcast camera pose (build/test-output/camera_pose_pitch.png), and the triangles of
// every trail style and arrowhead, straight and curved (build/test-output/stroke_geometry.png).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "gl_test_support.h"
#include "util/render/shape.h"
#include "visual/camera_pose.h"
#include "visual/stroke_geometry.h"

namespace {

using namespace gltest;

constexpr int PictureWidth = 1280;
constexpr int PictureHeight = 720;
constexpr Vec4f SkyColor{0.10f, 0.16f, 0.35f, 1};
constexpr Vec4f GrassColor{0.12f, 0.38f, 0.16f, 1};
constexpr Vec4f GridColor{0.30f, 0.60f, 0.32f, 1};
constexpr Vec4f LineColor{1, 1, 1, 1};
constexpr Vec4f HorizonColor{1, 0.6f, 0.1f, 1};

// The camera of the worked example: 10 m up, looking along +x, tilted 0.3 rad down, 16:9.
CameraPose broadcastPose() {
    CameraPose pose;
    pose.setPosition({0, 10, 0});
    pose.setVerticalAngle(-0.3f);
    pose.setAspectRatio(16.0f / 9.0f);
    return pose;
}

Vec2f toPixels(Vec2f screen) { return {screen.x * PictureWidth, screen.y * PictureHeight}; }

// A ground line drawn in pieces of at most one metre; pieces with an end behind the camera are
// left out (worldToScreen would mirror them into the sky).
void drawGroundLine(Renderer& renderer, const CameraPose& pose, Vec3f from, Vec3f to, Vec4f color, float width) {
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.z - from.z))));
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(pieces);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
        const Optional<Vec2f> a = pose.worldToScreenIfVisible(false, from + t0 * (to - from));
        const Optional<Vec2f> b = pose.worldToScreenIfVisible(false, from + t1 * (to - from));
        if (!a || !b) continue;
        renderer.drawLine(color, toPixels(*a), toPixels(*b), width);
    }
}

using CameraPosePicture = RendererTest;

TEST_F(CameraPosePicture, PitchAndGridThroughTheBroadcastPose) {
    Canvas canvas(*renderer, PictureWidth, PictureHeight);
    const CameraPose pose = broadcastPose();
    const float horizonRow = pose.worldToScreen(false, {5000, 0, 0}).y * PictureHeight;
    renderer->drawRect(SkyColor, {0, 0}, {float(PictureWidth), horizonRow});
    renderer->drawRect(GrassColor, {0, horizonRow}, {float(PictureWidth), PictureHeight - horizonRow});

    // A 5 m grid that reaches 50 m behind the camera: none of it may show up in the sky.
    for (int x = -50; x <= 160; x += 5)
        drawGroundLine(*renderer, pose, {float(x), 0, -80}, {float(x), 0, 80}, GridColor, 1);
    for (int z = -80; z <= 80; z += 5)
        drawGroundLine(*renderer, pose, {-50, 0, float(z)}, {160, 0, float(z)}, GridColor, 1);

    // The 105 × 68 m pitch 60 m ahead of the camera's foot, where the image holds its whole width,
    // with its halfway line and centre circle.
    const float x0 = 60;
    const float x1 = x0 + 105;
    const Vec3f corners[] = {{x0, 0, -34}, {x1, 0, -34}, {x1, 0, 34}, {x0, 0, 34}};
    for (int i = 0; i < 4; ++i) drawGroundLine(*renderer, pose, corners[i], corners[(i + 1) % 4], LineColor, 3);
    const float middle = (x0 + x1) / 2;
    drawGroundLine(*renderer, pose, {middle, 0, -34}, {middle, 0, 34}, LineColor, 3);
    for (int i = 0; i < 48; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * float(i) / 48;
        const float a1 = 2 * std::numbers::pi_v<float> * float(i + 1) / 48;
        drawGroundLine(*renderer, pose, {middle + 9.15f * std::cos(a0), 0, 9.15f * std::sin(a0)},
                       {middle + 9.15f * std::cos(a1), 0, 9.15f * std::sin(a1)}, LineColor, 3);
    }
    renderer->drawLine(HorizonColor, {0, horizonRow}, {float(PictureWidth), horizonRow}, 2);
    canvas.read();
    canvas.savePng("camera_pose_pitch.png");

    const Rgba sky = canvas.at(640, 5);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_EQ(canvas.countNot(sky, 0, 0, PictureWidth, static_cast<int>(horizonRow) - 2), 0)
        << "nothing behind the camera is mirrored into the sky";
    EXPECT_NEAR(horizonRow, 0.0274f * PictureHeight, 0.1f);
    // The centre spot (on the halfway line) and both goal lines are white where the image centre
    // column crosses them.
    for (const float x : {x0, middle, x1}) {
        const Vec2f seen = toPixels(pose.worldToScreen(false, {x, 0, 0}));
        EXPECT_NEAR(seen.x, 640, 0.5f);
        ASSERT_TRUE(seen.y > 0 && seen.y < PictureHeight) << x;
        EXPECT_GT(brightness(canvas.at(int(seen.x) + 3, int(seen.y))), 600) << x;
    }
}

using StrokeGeometryPicture = RendererTest;

// Each trail style, straight and curved, with an arrow and with a bar, in a cell of 320 × 120.
TEST_F(StrokeGeometryPicture, EveryTrailStyleAndArrowhead) {
    Canvas canvas(*renderer, PictureWidth, PictureHeight);
    renderer->drawRect({0.95f, 0.95f, 0.92f, 1}, {0, 0}, {float(PictureWidth), float(PictureHeight)});
    const visual::TrailStyle trails[] = {visual::TrailStyle::solid,          visual::TrailStyle::dotted,
                                         visual::TrailStyle::dottedCircle,   visual::TrailStyle::twoTrack,
                                         visual::TrailStyle::twoTrackDotted, visual::TrailStyle::curly};
    const Vec4f colors[] = {{0.80f, 0.10f, 0.10f, 1}, {0.10f, 0.35f, 0.80f, 1}, {0.10f, 0.55f, 0.20f, 1},
                            {0.55f, 0.20f, 0.65f, 1}, {0.85f, 0.45f, 0.05f, 1}, {0.05f, 0.50f, 0.55f, 1}};
    std::vector<Vec2f> tipsOfSolidArrows;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool curved = column >= 2;
            const Vec2f origin{float(column * 320 + 20), float(row * 120 + 25)};
            std::vector<Vec2f> points{origin + Vec2f{0, 70}, origin + Vec2f{80, 10}, origin + Vec2f{160, 70},
                                      origin + Vec2f{230, 30}};
            visual::StrokeStyle style;
            visual::PathGeometry::setPoints(style, points);
            visual::StrokeParams stroke;
            stroke.style = trails[row];
            stroke.curved = curved;
            stroke.width = 4;
            style.setStroke(stroke);
            visual::ArrowheadParams head;
            head.type = column % 2 == 0 ? visual::ArrowheadType::arrow : visual::ArrowheadType::tHead;
            style.setArrowhead(head);

            const visual::StrokeGeometry geometry = visual::buildStrokeGeometry(style, 1);
            ASSERT_FALSE(geometry.triangles.empty());
            std::vector<Vec2f> flat;
            for (const auto& triangle : geometry.triangles) flat.insert(flat.end(), triangle.begin(), triangle.end());
            Shape shape;
            shape.setTriangles(flat);
            shape.setColor(colors[row]);
            shape.drawColored(*renderer, Mat4::identityMatrix);
            if (row == 0 && column % 2 == 0) {
                const auto& tip = geometry.triangles.back();
                tipsOfSolidArrows.push_back((tip[0] + tip[1] + tip[2]) / 3.0f);
            }
        }
    canvas.read();
    canvas.savePng("stroke_geometry.png");

    const Rgba paper = canvas.at(2, 2);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_GT(320 * 120 - canvas.countNot(paper, column * 320, row * 120, 320, 120), 0) << row << "," << column;
    const Rgba red{204, 26, 26, 255};
    for (Vec2f tip : tipsOfSolidArrows) EXPECT_EQ(canvas.at(int(tip.x), int(tip.y)), red) << "arrowheads are filled";
    // The dotted stroke's straight first segment has gaps: the paper shows between its dashes.
    int paperOnSegment = 0;
    for (int i = 5; i < 75; ++i) {
        const Vec2f p = Vec2f{20, 145 + 70} + (float(i) / 80) * Vec2f{80, -60};
        paperOnSegment += canvas.at(int(p.x), int(p.y)) == paper;
    }
    EXPECT_GT(paperOnSegment, 10);
    EXPECT_LT(paperOnSegment, 60);
}

}  // namespace
