// The stroke renderer on the GPU: geometry is rebuilt only when the style, the mode's first build
// or the border width ask for it; the drawn part of the vertex list follows start and end in
// emission order; an invisible fill skips its pass and a border that is too thin is not drawn.

#include <gtest/gtest.h>

#include <vector>

#include "gl_test_support.h"
#include "visual/path_mesh.h"
#include "visual/stroke_renderer.h"
#include "visual/stroke_style.h"

namespace {

using namespace gltest;
using visual::StrokeDrawParams;
using visual::StrokeRenderer;

class StrokeRendererTest : public RendererTest {
protected:
    // A straight 2D arrow from (20, 50) to (180, 50), 8 pixels thick, head 36 pixels long.
    void SetUp() override {
        RendererTest::SetUp();
        visual::StrokeParams stroke;
        stroke.width = 4;
        style.setStroke(stroke);
        visual::ArrowheadParams head;
        head.width = 1;
        style.setArrowhead(head);
        const std::vector<Vec2f> points{{20, 50}, {144, 50}};
        visual::PathGeometry::setPoints(style, points);
    }

    StrokeDrawParams params2D(Vec4f color) {
        StrokeDrawParams p;
        p.program = &renderer->colorProgram;
        p.colorUniform = &renderer->colorProgramColor;
        p.matrix = &identity;
        p.color = color;
        return p;
    }

    Mat4 identity = Mat4::identity();
    visual::StrokeStyle style;
};

TEST_F(StrokeRendererTest, GeometryIsRebuiltOnlyWhenTheStyleTheModeOrTheBorderWidthAsks) {
    Canvas canvas(*renderer, 200, 100);
    visual::PathMesh mesh(style);
    StrokeDrawParams p = params2D(White);
    const u64 before = visual::strokeMeshUploadCount();
    StrokeRenderer::draw(mesh, p);
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 1u) << "the second draw of an unchanged stroke builds nothing";

    p.mode = visual::StrokeMode3D;  // the 3D meshes are built once (slab and band together) ...
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 3u);
    p.mode = visual::StrokeMode2D;  // ... and drawing both modes in turn rebuilds neither
    StrokeRenderer::draw(mesh, p);
    p.mode = visual::StrokeMode3D;
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 3u);

    visual::StrokeParams wider = style.stroke();
    wider.width = 5;
    style.setStroke(wider);  // a real change of the style
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 5u);
    style.setStroke(wider);  // the same values again count no change
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 5u);

    p.borderWidth = 0.3f;  // a new border width builds the border set and the fill set again
    StrokeRenderer::draw(mesh, p);
    EXPECT_EQ(visual::strokeMeshUploadCount() - before, 9u);
    ASSERT_TRUE(mesh.borderMeshes);
    EXPECT_FLOAT_EQ(mesh.borderMeshes->lastBorderWidth, 0.3f);
    EXPECT_EQ(mesh.borderMeshes->built2D, visual::NeverBuilt) << "the border was never drawn in 2D";
}

TEST_F(StrokeRendererTest, EndAtHalfDrawsTheFirstHalfInEmissionOrderSoTheHeadGoesFirst) {
    Canvas canvas(*renderer, 200, 100);
    visual::PathMesh mesh(style);
    StrokeDrawParams p = params2D(White);
    StrokeRenderer::draw(mesh, p);
    canvas.read();
    EXPECT_EQ(canvas.at(25, 50), WhitePixel) << "the body's start";
    EXPECT_EQ(canvas.at(160, 50), WhitePixel) << "the head";

    renderer->clear(Black);
    p.end = 0.5f;
    StrokeRenderer::draw(mesh, p);
    canvas.read();
    EXPECT_EQ(canvas.at(25, 50), WhitePixel);
    EXPECT_EQ(canvas.at(160, 50), BlackPixel) << "the head is emitted last and is gone first";

    renderer->clear(Black);
    p.start = 0.5f;  // an empty range draws nothing
    StrokeRenderer::draw(mesh, p);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 200, 100), 0);
}

TEST_F(StrokeRendererTest, AnInvisibleFillSkipsItsPassWhileTheBorderStillDraws) {
    Canvas canvas(*renderer, 200, 100);
    visual::PathMesh mesh(style);
    StrokeDrawParams p = params2D({1, 1, 1, 0});
    p.borderWidth = 0.5f;
    p.borderColor = Red;
    StrokeRenderer::draw(mesh, p);
    canvas.read();
    ASSERT_TRUE(mesh.fillMeshes);
    EXPECT_EQ(mesh.fillMeshes->built2D, visual::NeverBuilt) << "nothing was built for the fill";
    EXPECT_EQ(canvas.at(60, 50), RedPixel) << "the border covers the body";
    EXPECT_EQ(canvas.at(60, 55), RedPixel) << "and is wider than the body (half width 4 × 1.5)";
}

TEST_F(StrokeRendererTest, BorderWidthsAtOrBelowTheThresholdDrawNoBorder) {
    struct Case {
        float borderWidth;
        bool border;
    };
    for (const Case& c : {Case{0.0f, false}, Case{0.0001f, false}, Case{0.0002f, true}, Case{0.2f, true}}) {
        Canvas canvas(*renderer, 200, 100);
        visual::PathMesh mesh(style);
        StrokeDrawParams p = params2D(White);
        p.borderWidth = c.borderWidth;
        StrokeRenderer::draw(mesh, p);
        EXPECT_EQ(mesh.borderMeshes != nullptr, c.border) << c.borderWidth;
    }
}

TEST_F(StrokeRendererTest, APathWithOnePointDrawsNothingAndItsOldMeshesAreEmptied) {
    Canvas canvas(*renderer, 200, 100);
    visual::PathMesh mesh(style);
    StrokeDrawParams p = params2D(White);
    StrokeRenderer::draw(mesh, p);
    const std::vector<Vec2f> one{{60, 50}};
    visual::PathGeometry::setPoints(style, one);
    renderer->clear(Black);
    StrokeRenderer::draw(mesh, p);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 200, 100), 0);
    EXPECT_EQ(mesh.fillMeshes->flat2D.vertexArray.id(), 0u);
}

}  // namespace
