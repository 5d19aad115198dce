#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "util/math/mat3.h"
#include "util/math/mat4.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectMatrixNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

void expectVecNear(Vec4f actual, Vec4f expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

bool allNonFinite(const Mat4& m) {
    for (float v : m.m) {
        if (std::isfinite(v)) return false;
    }
    return true;
}

TEST(Mat4Layout, StorageIsColumnMajorLikeAGlslMat4) {
    const Mat4 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_EQ(m.at(1, 0), 1.0f);
    EXPECT_EQ(m.at(0, 1), 4.0f);
    EXPECT_EQ(m.at(3, 2), 11.0f);
    EXPECT_EQ(sizeof(Mat4), 64u);
    EXPECT_TRUE(Mat4::equals(Mat4::identity(), Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)));

    Mat4 overwritten = m;
    Mat4::setIdentity(overwritten);
    EXPECT_TRUE(Mat4::equals(overwritten, Mat4::identityMatrix));
}

TEST(Mat4Builders, TranslateThenScaleKeepsTheTranslationAndReverseOrderScalesIt) {
    Mat4 translateFirst = Mat4::identity();
    Mat4::translate(translateFirst, Vec3f{1, 2, 3});
    Mat4::scale(translateFirst, Vec3f{2, 3, 4});
    expectMatrixNear(translateFirst, Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1));

    Mat4 scaleFirst = Mat4::identity();
    Mat4::scale(scaleFirst, Vec3f{2, 3, 4});
    Mat4::translate(scaleFirst, Vec3f{1, 2, 3});
    expectMatrixNear(scaleFirst, Mat4(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1));
}

TEST(Mat4Builders, TwoDimensionalFormsLeaveZAlone) {
    Mat4 m = Mat4::identity();
    Mat4::rotateX(m, 0.4f);  // make column 2 non-trivial
    const Mat4 before = m;
    Mat4::translate(m, Vec2f{3, 4});
    Mat4::scale(m, Vec2f{5, 6});
    for (int i = 8; i < 12; ++i) EXPECT_EQ(m[i], before[i]) << "column 2 changed at " << i;

    expectMatrixNear(Mat4::translation(Vec2f{7, 8}), Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 0, 1));
}

TEST(Mat4Builders, AxisRotationsTurnCounterClockwiseAndMatchTheGeneralRotation) {
    struct Case {
        const char* name;
        void (*rotateAxis)(Mat4&, float);
        Vec3f axis;
        Vec4f from;
        Vec4f quarterTurnTo;
    };
    const Case cases[] = {
        {"x", Mat4::rotateX, {1, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}},
        {"y", Mat4::rotateY, {0, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {"z", Mat4::rotateZ, {0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 fixed = Mat4::translation(Vec2f{1, 2});
        c.rotateAxis(fixed, kPi / 2);
        expectVecNear(Mat4::transform(fixed, c.from), c.quarterTurnTo + Vec4f{1, 2, 0, 0});

        Mat4 general = Mat4::translation(Vec2f{1, 2});
        Mat4::rotate(general, 0.7f, c.axis * 3.0f);  // the axis is normalised first
        Mat4 viaAxis = Mat4::translation(Vec2f{1, 2});
        c.rotateAxis(viaAxis, 0.7f);
        expectMatrixNear(general, viaAxis);
    }
}

TEST(Mat4Builders, QuaternionRotationMatchesAxisAngle) {
    const Vec3f axis{0.6f, 0.0f, 0.8f};
    const float angle = 1.1f;
    const float s = std::sin(angle / 2);
    Mat4 fromQuat = Mat4::identity();
    Mat4::rotateQuat(fromQuat, Vec4f{axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)});
    Mat4 fromAxis = Mat4::identity();
    Mat4::rotate(fromAxis, angle, axis);
    expectMatrixNear(fromQuat, fromAxis);
}

TEST(Mat4Builders, CenterQuadMovesTheQuadCentreToTheOrigin) {
    Mat4 ground = Mat4::identity();
    Mat4::centerQuad(ground);
    expectVecNear(Mat4::transform(ground, {0.5f, 0, 0.5f, 1}), {0, 0, 0, 1});
    Mat4 flat = Mat4::identity();
    Mat4::centerQuad2d(flat);
    expectVecNear(Mat4::transform(flat, {0.5f, 0.5f, 0, 1}), {0, 0, 0, 1});
}

TEST(Mat4Builders, TranslateRotateScaleWithoutRotationEqualsTranslateScale) {
    const Mat4 trs = Mat4::translateRotateScale({3, 4}, {1, 1}, {0, 0}, 0.0f);
    EXPECT_TRUE(Mat4::equals(trs, Mat4::translateScale({3, 4}, {1, 1})));

    const Mat4 placed = Mat4::translateScale({10, 20}, {30, 40});
    const Vec2f farCorner = Mat4::transformPoint(placed, {1, 1});
    EXPECT_FLOAT_EQ(farCorner.x, 40);
    EXPECT_FLOAT_EQ(farCorner.y, 60);
}

TEST(Mat4Builders, TranslateRotateScalePutsThePivotOnThePosition) {
    const Mat4 m = Mat4::translateRotateScale({10, 20}, {4, 2}, {0.5f, 0.5f}, 0.3f);
    const Vec2f pivot = Mat4::transformPoint(m, {0.5f, 0.5f});
    EXPECT_NEAR(pivot.x, 10, 1e-5f);
    EXPECT_NEAR(pivot.y, 20, 1e-5f);

    // A segment from (0, 0) to (10, 0), 2 thick, drawn as the unit square scaled by (-length,
    // thickness) and turned by the angle from the far end to the start.
    const Mat4 segment = Mat4::translateRotateScale({0, 0}, {-10, 2}, {0, 0.5f}, kPi);
    const Vec2f a = Mat4::transformPoint(segment, {0, 0});
    const Vec2f b = Mat4::transformPoint(segment, {1, 1});
    EXPECT_NEAR(a.x, 0, 1e-5f);
    EXPECT_NEAR(a.y, 1, 1e-5f);
    EXPECT_NEAR(b.x, 10, 1e-5f);
    EXPECT_NEAR(b.y, -1, 1e-5f);
}

TEST(Mat4Builders, TransformPointIgnoresZAndSkipsThePerspectiveDivide) {
    Mat4 m(1, 0, 0, 5, 0, 1, 0, 5, 7, 7, 1, 5, 2, 3, 0, 9);  // z column and w row are noise
    const Vec2f p = Mat4::transformPoint(m, {1, 1});
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);
}

TEST(Mat4Products, ProductAppliesTheRightFactorFirst) {
    Mat4 translate = Mat4::identity();
    Mat4::translate(translate, Vec3f{1, 0, 0});
    Mat4 scale = Mat4::identity();
    Mat4::scale(scale, Vec3f{2, 2, 2});

    const Vec4f p{1, 1, 1, 1};
    expectVecNear(Mat4::transform(Mat4::multiply(translate, scale), p), {3, 2, 2, 1});
    expectVecNear(Mat4::transform(Mat4::multiply(scale, translate), p), {4, 2, 2, 1});

    Mat4 inPlace = translate;
    Mat4::multiplyInPlace(inPlace, scale);
    EXPECT_TRUE(Mat4::equals(inPlace, Mat4::multiply(translate, scale)));
}

TEST(Mat4Products, SumAndScaleAreElementWise) {
    const Mat4 a(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const Mat4 doubled = Mat4::scaled(a, 2.0f);
    Mat4 added = a;
    Mat4::addInPlace(added, a);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(doubled[i], 2.0f * static_cast<float>(i));
    EXPECT_TRUE(Mat4::equals(added, doubled));
    EXPECT_TRUE(Mat4::equals(Mat4::sum(a, a), doubled));
}

TEST(Mat4Equals, ComparesBitsNotValues) {
    Mat4 zero = Mat4::identity();
    Mat4 negativeZero = Mat4::identity();
    negativeZero[12] = -0.0f;
    EXPECT_FALSE(Mat4::equals(zero, negativeZero));

    Mat4 nanA = Mat4::identity();
    nanA[3] = std::numeric_limits<float>::quiet_NaN();
    const Mat4 nanB = nanA;
    EXPECT_TRUE(Mat4::equals(nanA, nanB));
}

TEST(Mat4Projection, PerspectiveMatchesHandValuesAndMapsNearAndFarToTheDepthRange) {
    const Mat4 p = Mat4::perspective(kPi / 2, 2.0f, 1.0f, 3.0f);  // tan(fovy / 2) = 1
    expectMatrixNear(p, Mat4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0));

    const Mat4 q = Mat4::perspective(0.9f, 16.0f / 9.0f, 0.1f, 100.0f);
    const Vec4f nearPoint = Mat4::transform(q, {0, 0, -0.1f, 1});
    const Vec4f farPoint = Mat4::transform(q, {0, 0, -100.0f, 1});
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);

    EXPECT_FALSE(std::isfinite(Mat4::perspective(1.0f, 1.0f, 2.0f, 2.0f)[10]));
}

TEST(Mat4Projection, OrthoWithTopLeftOriginFlipsY) {
    const Mat4 o = Mat4::ortho(0, 800, 600, 0);
    const Vec4f topLeft = Mat4::transform(o, {0, 0, 0, 1});
    const Vec4f bottomRight = Mat4::transform(o, {800, 600, 0, 1});
    expectVecNear(topLeft, {-1, 1, 0, 1});
    expectVecNear(bottomRight, {1, -1, 0, 1});

    EXPECT_TRUE(Mat4::equals(Mat4::ortho(-2, 6, -1, 3), Mat4::ortho(-2, 6, -1, 3, -1, 1)));
    // A symmetric box yields +0 offsets, so it compares equal to a hand-built matrix.
    EXPECT_TRUE(Mat4::equals(Mat4::ortho(-1, 1, -1, 1), Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1)));

    const Mat4 deep = Mat4::ortho(0, 2, 0, 2, 1, 5);
    EXPECT_FLOAT_EQ(deep[10], -0.5f);
    EXPECT_FLOAT_EQ(deep[14], -1.5f);
}

TEST(Mat4Projection, FrustumMatchesHandValues) {
    const Mat4 f = Mat4::frustum(-1, 3, -2, 2, 1, 3);
    expectMatrixNear(f, Mat4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.5f, 0, -2, -1, 0, 0, -3, 0));
    // A symmetric frustum equals the perspective of the same opening.
    expectMatrixNear(Mat4::frustum(-2, 2, -1, 1, 1, 10), Mat4::perspective(2 * std::atan(1.0f), 2.0f, 1, 10));
}

TEST(Mat4Projection, LookAtBuildsACameraLookingDownItsNegativeZ) {
    const Mat4 straight = Mat4::lookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
    expectMatrixNear(straight, Mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1));

    // Camera on +x looking at the origin: its right is -z.
    const Mat4 side = Mat4::lookAt({3, 0, 0}, {0, 0, 0}, {0, 1, 0});
    expectMatrixNear(side, Mat4(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -3, 1));
    expectVecNear(Mat4::transform(side, {0, 0, -1, 1}), {1, 0, -3, 1});

    EXPECT_FALSE(std::isfinite(Mat4::lookAt({1, 1, 1}, {1, 1, 1}, {0, 1, 0})[0]));
    EXPECT_FALSE(std::isfinite(Mat4::lookAt({0, 0, 0}, {0, 5, 0}, {0, 1, 0})[0]));
}

TEST(Mat4Inverse, InverseTimesMatrixIsTheIdentity) {
    Mat4 m = Mat4::identity();
    Mat4::translate(m, Vec3f{3, -2, 7});
    Mat4::rotate(m, 0.8f, Vec3f{1, 2, 3});
    Mat4::scale(m, Vec3f{2, 0.5f, 4});
    const Mat4 inv = Mat4::inverse(m);
    expectMatrixNear(Mat4::multiply(inv, m), Mat4::identity());
    expectMatrixNear(Mat4::multiply(m, inv), Mat4::identity());

    const Mat4 projection = Mat4::perspective(0.9f, 1.5f, 0.5f, 50.0f);
    expectMatrixNear(Mat4::multiply(Mat4::inverse(projection), projection), Mat4::identity());

    Mat4 inPlace = m;
    Mat4::invertInPlace(inPlace);
    EXPECT_TRUE(Mat4::equals(inPlace, inv));
}

TEST(Mat4Inverse, SingularMatricesGiveNonFiniteValues) {
    EXPECT_TRUE(allNonFinite(Mat4::inverse(Mat4())));

    Mat4 flattened = Mat4::identity();
    Mat4::scale(flattened, Vec3f{1, 0, 1});
    const Mat4 inv = Mat4::inverse(flattened);
    bool anyNonFinite = false;
    for (float v : inv.m) anyNonFinite |= !std::isfinite(v);
    EXPECT_TRUE(anyNonFinite);
}

TEST(Mat4ViewportRect, ScalesAndOffsetsTheRectangleOrIsTheIdentityForAnEmptyView) {
    const Mat4 m = Mat4::viewportRect(10, 20, 100, 50, {60, 45}, {200, 100});
    expectMatrixNear(m, Mat4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    const Mat4 shifted = Mat4::viewportRect(0, 0, 100, 50, {0, 0}, {200, 100});
    EXPECT_FLOAT_EQ(shifted[12], 0.5f);
    EXPECT_FLOAT_EQ(shifted[13], 0.5f);

    EXPECT_TRUE(Mat4::equals(Mat4::viewportRect(0, 0, 100, 50, {0, 0}, {0, 100}), Mat4::identity()));
    EXPECT_TRUE(Mat4::equals(Mat4::viewportRect(0, 0, 100, 50, {0, 0}, {200, -1}), Mat4::identity()));
}

TEST(Mat4Text, DumpsRowByRowWithFiveDecimals) {
    EXPECT_EQ(Mat4::toText(Mat4::identity()),
              "[1.00000, 0.00000, 0.00000, 0.00000;\n"
              "0.00000, 1.00000, 0.00000, 0.00000;\n"
              "0.00000, 0.00000, 1.00000, 0.00000;\n"
              "0.00000, 0.00000, 0.00000, 1.00000]");
    // The translation is column 3, so it ends rows 0 to 2.
    EXPECT_EQ(Mat4::toText(Mat4::translation({1.5f, -2.25f})),
              "[1.00000, 0.00000, 0.00000, 1.50000;\n"
              "0.00000, 1.00000, 0.00000, -2.25000;\n"
              "0.00000, 0.00000, 1.00000, 0.00000;\n"
              "0.00000, 0.00000, 0.00000, 1.00000]");
}

TEST(Mat3Transform, MultipliesAColumnMajorMatrixByAVector) {
    const Mat3 m{{1, 2, 3, 4, 5, 6, 7, 8, 9}};  // columns (1,2,3), (4,5,6), (7,8,9)
    const Vec3f r = Mat3::transform(m, {1, 0, 2});
    EXPECT_EQ(r, (Vec3f{15, 18, 21}));
}

}  // namespace
