// Colour shapes, soft-edged shapes, polygons and strokes drawn on llvmpipe.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <epoxy/gl.h>

#include "gl_test_support.h"
#include "util/render/polyline.h"
#include "util/render/shape.h"
#include "util/render/soft_shapes.h"

namespace {

using namespace gltest;

const Vec2f Square[6] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};

Mat4 placed(Vec2f position, float scale) {
    return Mat4::translateScale(position, {scale, scale});
}

using ShapeDraw = RendererTest;

TEST_F(ShapeDraw, AShapeWithoutPositionsDrawsNothing) {
    Canvas canvas(*renderer, 8, 8);
    Shape shape;
    shape.setColor(Red);
    shape.drawColored(*renderer, Mat4::identityMatrix);
    EXPECT_EQ(shape.vertexCount(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 8, 8), 0);
}

TEST_F(ShapeDraw, OneColourInEveryPrimitiveMode) {
    Canvas canvas(*renderer, 64, 16);
    Shape triangles;
    triangles.setTriangles(Square);
    triangles.setColorRgb({1, 0, 0});
    EXPECT_EQ(triangles.color(), Red);
    triangles.drawColored(*renderer, placed({0, 0}, 8));

    const Vec2f strip[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    Shape stripShape;
    stripShape.setPositions(strip);
    stripShape.setColor(Green);
    stripShape.drawColoredStrip(*renderer, placed({16, 0}, 8));
    const Vec2f fan[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Shape fanShape;
    fanShape.setPositions(fan);
    fanShape.setColor(Blue);
    fanShape.drawColoredFan(*renderer, placed({32, 0}, 8));
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 0, 0, 8, 8), 0);
    EXPECT_EQ(canvas.countNot(GreenPixel, 16, 0, 8, 8), 0);
    EXPECT_EQ(canvas.countNot(BluePixel, 32, 0, 8, 8), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 8, 64, 8), 0);
}

TEST_F(ShapeDraw, MulticolorShapeInterpolatesItsVertexColours) {
    Canvas canvas(*renderer, 32, 32);
    const Vec2f positions[] = {{0, 0}, {32, 0}, {0, 32}};
    const Vec4f colors[] = {Red, Green, Blue};
    MulticolorShape shape;
    shape.setData(positions, colors);
    EXPECT_EQ(shape.vertexCount(), 3u);
    shape.draw(*renderer, Mat4::identityMatrix);
    canvas.read();
    const Rgba nearRed = canvas.at(1, 1);
    const Rgba nearGreen = canvas.at(29, 1);
    const Rgba nearBlue = canvas.at(1, 29);
    EXPECT_GT(nearRed.r, 230);
    EXPECT_GT(nearGreen.g, 200);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_EQ(canvas.at(30, 30), BlackPixel);
}

TEST_F(ShapeDraw, VertexCountsFollowTheLastAttributeDescribed) {
    VertexArray array;
    EXPECT_EQ(array.id(), 0u);  // nothing made before the first use
    array.bind();
    array.enableAttributes(0, 1);
    GLint enabled[3] = {};
    for (GLuint i = 0; i < 3; ++i) glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled[i]);
    EXPECT_EQ(enabled[0], GL_TRUE);
    EXPECT_EQ(enabled[1], GL_TRUE);
    EXPECT_EQ(enabled[2], GL_FALSE);

    VertexBuffer buffer;
    const float data[40] = {};
    buffer.bind();
    buffer.setData(48, data);
    buffer.setAttribute(0, 2);
    EXPECT_EQ(buffer.vertexCount(), 6u);
    buffer.setData(160, data);
    buffer.setAttribute(1, 4);
    EXPECT_EQ(buffer.vertexCount(), 10u);
    buffer.setAttributeLayout(1, 2, gl::Float, false, 16, 8);  // interleaved: the count ignores the stride
    EXPECT_EQ(buffer.vertexCount(), 20u);
    GLint stride = 0;
    glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    EXPECT_EQ(stride, 16);
    buffer.setAttribute(2, 1, gl::UnsignedInt);
    GLint integer = 0;
    glGetVertexAttribiv(2, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &integer);
    EXPECT_EQ(integer, GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

using GeometryDraw = RendererTest;

TEST_F(GeometryDraw, RoundedRectangleWithoutFeatherHasCutCornersAndAnOpaqueBody) {
    Canvas canvas(*renderer, 120, 60);
    Geometry geometry;
    geometry.setSize({100, 40});
    geometry.setColor(White);
    geometry.setRadius(8);
    geometry.setFeather(0);
    geometry.draw(*renderer, Mat4::translateScale({10, 10}, {1, 1}));
    canvas.read();
    EXPECT_EQ(canvas.countNot(WhitePixel, 18, 10, 84, 40), 0);  // between the corners, full height
    EXPECT_EQ(canvas.countNot(WhitePixel, 10, 18, 100, 24), 0);  // full width between the corners
    EXPECT_EQ(canvas.at(10, 10), BlackPixel);                    // the corner is rounded off
    EXPECT_EQ(canvas.at(109, 49), BlackPixel);
    EXPECT_EQ(canvas.at(9, 30), BlackPixel);
    EXPECT_EQ(canvas.at(110, 30), BlackPixel);
}

TEST_F(GeometryDraw, TheFeatherFadesOutsideTheCore) {
    Canvas canvas(*renderer, 120, 60);
    Geometry geometry;
    geometry.setSize({100, 40});
    geometry.setColor(White);
    geometry.setRadius(8);
    geometry.setFeather(8);
    geometry.draw(*renderer, Mat4::translateScale({10, 10}, {1, 1}));
    canvas.read();
    // Core from 2 to 98 (12 to 108 on the canvas), fade to -6 (4 on the canvas).
    EXPECT_EQ(canvas.at(60, 30), WhitePixel);
    EXPECT_EQ(canvas.at(13, 30), WhitePixel);
    const u8 middle = canvas.at(8, 30).r;
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 200);
    EXPECT_LT(canvas.at(5, 30).r, middle);
    EXPECT_EQ(canvas.at(3, 30), BlackPixel);
}

TEST_F(GeometryDraw, UnchangedSettersDoNotRebuildButANaNAlwaysDoes) {
    Canvas canvas(*renderer, 8, 8);
    Geometry geometry;
    for (int frame = 0; frame < 3; ++frame) {
        geometry.setSize({4, 4});
        geometry.setColor(Red);
        geometry.setRadius(1);
        geometry.setFeather(1);
        geometry.draw(*renderer, Mat4::identityMatrix);
    }
    EXPECT_EQ(geometry.rebuildCount(), 1u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int frame = 0; frame < 3; ++frame) {
        geometry.setColor({nan, 0, 0, 1});
        geometry.draw(*renderer, Mat4::identityMatrix);
    }
    EXPECT_EQ(geometry.rebuildCount(), 4u);
}

TEST_F(GeometryDraw, FeatheredLineIsOpaqueOnTheLineAndFadesAtItsHalfWidth) {
    Canvas canvas(*renderer, 40, 20);
    FeatheredLine line;
    const Vec2f points[] = {{2, 10}, {38, 10}};
    line.setPoints(points);
    line.setColorRgb({0, 1, 0});
    line.draw(*renderer, Mat4::identityMatrix, 6);
    line.draw(*renderer, Mat4::identityMatrix, 6);
    EXPECT_EQ(line.rebuildCount(), 1u);
    canvas.read();
    const u8 onLine = canvas.at(20, 10).g;
    const u8 halfway = canvas.at(20, 13).g;
    EXPECT_GT(onLine, 200);
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, onLine);
    EXPECT_EQ(canvas.at(20, 17), BlackPixel);
    line.draw(*renderer, Mat4::identityMatrix, 3);
    EXPECT_EQ(line.rebuildCount(), 2u);
}

using PolylineDraw = RendererTest;

TEST_F(PolylineDraw, AnOpaqueFillGetsARimOutsideItsEdges) {
    Canvas canvas(*renderer, 128, 128);
    Polyline polyline;
    polyline.setTriangles(Square);
    polyline.setColor(White);
    const Mat4 transform = placed({10, 10}, 100);
    polyline.draw(*renderer, transform, 2);
    canvas.read();
    EXPECT_EQ(canvas.countNotRgb(WhitePixel, 10, 10, 100, 100), 0);
    EXPECT_GT(canvas.at(109 + 1, 60).r, 0);  // the rim reaches beyond the right edge
    EXPECT_GT(canvas.at(60, 9).r, 0);
    EXPECT_EQ(canvas.at(115, 60), BlackPixel);
    canvas.savePng("polyline_rim.png");
}

TEST_F(PolylineDraw, ATranslucentFillHasNoRim) {
    Canvas canvas(*renderer, 128, 128);
    Polyline polyline;
    polyline.setTriangles(Square);
    polyline.setColor({1, 1, 1, 0.5f});
    polyline.draw(*renderer, placed({10, 10}, 100), 2);
    canvas.read();
    EXPECT_EQ(canvas.at(110, 60), BlackPixel);
    EXPECT_EQ(canvas.at(60, 9), BlackPixel);
    const Rgba inside = canvas.at(60, 60);
    EXPECT_NEAR(inside.r, 128, 1);
    EXPECT_EQ(canvas.countNot(inside, 10, 10, 100, 100), 0);  // the diagonal is not rimmed either
}

TEST_F(PolylineDraw, RebuildsOnlyForANewTransformFeatherOrContent) {
    Canvas canvas(*renderer, 16, 16);
    Polyline polyline;
    polyline.setTriangles(Square);
    polyline.setColor(Red);
    polyline.draw(*renderer, placed({0, 0}, 8), 1);
    polyline.draw(*renderer, placed({0, 0}, 8), 1);
    EXPECT_EQ(polyline.rebuildCount(), 1u);
    polyline.draw(*renderer, placed({0, 0}, 8), 2);
    EXPECT_EQ(polyline.rebuildCount(), 2u);
    polyline.draw(*renderer, placed({1, 0}, 8), 2);
    EXPECT_EQ(polyline.rebuildCount(), 3u);
    polyline.setColor(Red);
    polyline.draw(*renderer, placed({1, 0}, 8), 2);
    EXPECT_EQ(polyline.rebuildCount(), 3u);
    polyline.setColor(Blue);
    polyline.draw(*renderer, placed({1, 0}, 8), 2);
    EXPECT_EQ(polyline.rebuildCount(), 4u);
}

TEST_F(PolylineDraw, LineSegmentCoversTheBandBetweenItsEnds) {
    Canvas canvas(*renderer, 32, 32);
    LineSegment segment;
    segment.setColor(Green);
    segment.setEnds({5, 20}, {15, 20});
    segment.setThickness(2);
    segment.draw(*renderer, 0);
    canvas.read();
    EXPECT_EQ(canvas.countNot(GreenPixel, 5, 19, 10, 2), 0);
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 32, 32), 20);
}

TEST_F(PolylineDraw, StripsStrokeTheirPointsAndNeedTwoOfThem) {
    Canvas canvas(*renderer, 64, 32);
    const Vec2f one[] = {{5, 5}};
    LineStrip solid;
    solid.setColor(Red);
    solid.setWidth(4);
    solid.setPoints(one);
    solid.draw(*renderer, Mat4::identityMatrix);
    SmoothLineStrip smooth;
    smooth.setColor(Blue);
    smooth.setWidth(4);
    smooth.setPoints(one);
    smooth.draw(*renderer, Mat4::identityMatrix, 1);
    canvas.read();
    EXPECT_EQ(canvas.countNot(BlackPixel, 0, 0, 64, 32), 0);

    const Vec2f bent[] = {{4, 8}, {28, 8}, {28, 28}};
    solid.setPoints(bent);
    solid.draw(*renderer, Mat4::identityMatrix);
    const Vec2f straight[] = {{36, 8}, {60, 8}};
    smooth.setPoints(straight);
    smooth.draw(*renderer, Mat4::identityMatrix, 1);
    canvas.read();
    EXPECT_EQ(canvas.countNot(RedPixel, 4, 6, 24, 4), 0);
    EXPECT_EQ(canvas.countNot(RedPixel, 26, 10, 4, 18), 0);
    EXPECT_EQ(canvas.countNotRgb(BluePixel, 36, 6, 24, 4), 0);
    EXPECT_GT(canvas.at(48, 10).b, 0);  // the rim, beyond the 4-pixel stroke
    EXPECT_EQ(canvas.at(48, 13), BlackPixel);
}

}  // namespace
