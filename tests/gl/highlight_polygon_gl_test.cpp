// The highlight and polygon fill visuals on the GPU: the cone's buffers are filled once while
// their inputs stay, the polygon's triangles and area, a build without (or with refused) points
// keeping what was there, and the border width below which no border is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/animation/animation_context.h"
#include "gui/layout/element_records.h"
#include "support/log_capture.h"
#include "util/render/texture.h"
#include "visual/highlight.h"
#include "visual/polygon_fill.h"
#include "visual/triangulation.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;

using HighlightGl = VisualGl;

TEST_F(HighlightGl, TheConeIsUploadedOnceWhileHeightCutoffAndDiameterStay) {
    Canvas canvas(*renderer, 64, 64);
    gui::AnimationContext context;
    visual::HighlightParams params(context, nullptr);
    visual::HighlightMesh mesh;
    const visual::HighlightDrawContext draw{*assets, *shaders, {0, 0, 0}, {10, 5, 10}, 1.0f, 1.0f, true};
    params.evaluate().draw(mesh, draw);
    params.opacity.setValue(0.9f);  // opacity, colour, blending and bottom never rebuild
    params.color.set({1, 0, 0});
    params.bottomType = visual::HighlightBottomType::outline;
    params.evaluate().draw(mesh, draw);
    EXPECT_EQ(mesh.uploads, 1u);
    EXPECT_EQ(mesh.positions.vertexCount(), 192u);

    params.cutoff.setValue(0.5f);
    params.evaluate().draw(mesh, draw);
    EXPECT_EQ(mesh.uploads, 2u);
    EXPECT_FLOAT_EQ(mesh.cutoff, 0.5f);
}

TEST_F(HighlightGl, AnItemIconSharingACachedTextureLeavesItAlive) {
    const Shared<Texture> cached = assets->highlightBottomTexture(visual::HighlightBottomType::outline);
    ASSERT_TRUE(cached);
    {
        gui::ItemIcon icon;
        icon.texture = cached;
    }
    EXPECT_TRUE(cached->isValid());
    EXPECT_EQ(assets->highlightBottomTexture(visual::HighlightBottomType::outline), cached);
}

using PolygonFillGl = VisualGl;

TEST_F(PolygonFillGl, ASquareBuildsTwoGroundTrianglesOfAreaFour) {
    visual::PolygonFillMesh mesh;
    const std::vector<Vec2f> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    mesh.build(square, {1.0f, true});
    EXPECT_EQ(mesh.fillVertexCount(), 6u);
    EXPECT_NEAR(mesh.area, 4.0f, 1e-5f);
    const std::span<const Vec2f> outline = mesh.border.points();
    ASSERT_EQ(outline.size(), 5u) << "the closed outline ends where it began";
    EXPECT_EQ(outline.back(), outline.front());

    mesh.build({}, {1.0f, true});  // no points: everything stays
    EXPECT_EQ(mesh.fillVertexCount(), 6u);
    EXPECT_NEAR(mesh.area, 4.0f, 1e-5f);
    EXPECT_EQ(mesh.border.points().size(), 5u);

    const std::vector<Vec2f> triangle{{0, 0}, {3, 0}, {0, 3}};
    mesh.build(triangle, {1.0f, false});  // without computeArea the area stays
    EXPECT_EQ(mesh.fillVertexCount(), 3u);
    EXPECT_NEAR(mesh.area, 4.0f, 1e-5f);
}

TEST_F(PolygonFillGl, PointsTheTriangulationRefusesKeepThePreviousShapeAndLogOnce) {
    visual::PolygonFillMesh mesh;
    const std::vector<Vec2f> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    mesh.build(square, {1.0f, true});
    const u64 outlineCount = mesh.border.changeCount();
    LogCapture capture;
    const std::vector<Vec2f> broken{{0, 0}, {NAN, 0}, {2, 2}};
    mesh.build(broken, {1.0f, true});
    std::vector<Vec2f> tooMany(visual::MaxTriangulatedPoints + 1);
    for (std::size_t i = 0; i < tooMany.size(); ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(tooMany.size());
        tooMany[i] = {std::cos(a), std::sin(a)};
    }
    mesh.build(tooMany, {1.0f, true});
    EXPECT_EQ(mesh.fillVertexCount(), 6u);
    EXPECT_NEAR(mesh.area, 4.0f, 1e-5f);
    EXPECT_EQ(mesh.border.changeCount(), outlineCount);
    EXPECT_EQ(countOccurrences(capture.take(), "cannot be triangulated"), 1);
}

TEST_F(PolygonFillGl, BordersBelowTheMinimumWidthAndInvisibleFillsDrawNothing) {
    Canvas canvas(*renderer, 64, 64);
    struct Case {
        float width;
        bool drawn;
    };
    for (const Case& c : {Case{0.009f, false}, Case{0.01f, true}}) {
        visual::PolygonFillParams params;
        visual::PolygonFillMesh mesh;
        const std::vector<Vec2f> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        mesh.build(square, {});
        params.bordersWidth.set(c.width);
        params.applyBorderStyle(mesh, {});
        dynamic_drawing::ColorProgram& program = shaders->color3d();
        params.drawBorders(&program.program, &program.color, Mat4::identity(), mesh, 1.0f);
        EXPECT_EQ(mesh.borderMesh.fillMeshes != nullptr, c.drawn) << c.width;
    }

    // An opacity of 0 draws no fill triangle: nothing reaches the cleared canvas.
    visual::PolygonFillParams params;
    visual::PolygonFillMesh mesh;
    const std::vector<Vec2f> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    mesh.build(square, {});
    renderer->clear(Black);
    renderer->solidProgram.use();
    params.fillOpacity.set(0);
    mesh.drawFill(params);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 64, 64), 0);
}

}  // namespace
