// Pictures of the stroke, highlight and polygon fill visuals under build/test-output:
// strokes.png, the six trail styles straight and curved with both arrowheads, with and without
// borders, drawn flat in 2D (top) and on the ground in 3D through a camera pose, arced (bottom);
// highlight_polygon.png, highlight cones with each bottom type at cutoffs 0, 0.5 and 1 beside
// polygon fills of every pattern with their borders, over a green ground.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gui/animation/animation_context.h"
#include "util/render/texture.h"
#include "visual/camera_pose.h"
#include "visual/highlight.h"
#include "visual/path_mesh.h"
#include "visual/polygon_fill.h"
#include "visual/stroke_renderer.h"
#include "visual/stroke_style.h"
#include "visual_gl_fixture.h"

namespace {

using namespace gltest;

constexpr int Width = 1280;
constexpr int HalfHeight = 480;
constexpr Vec4f Ground{0.16f, 0.42f, 0.18f, 1};
constexpr Vec4f Backdrop{0.12f, 0.13f, 0.16f, 1};

constexpr visual::TrailStyle Styles[] = {visual::TrailStyle::solid,          visual::TrailStyle::dotted,
                                         visual::TrailStyle::dottedCircle,   visual::TrailStyle::twoTrack,
                                         visual::TrailStyle::twoTrackDotted, visual::TrailStyle::curly};

// One row of the picture: how its six strokes are made and drawn.
struct Variant {
    bool curved;
    visual::ArrowheadType head;
    float borderWidth;
    Vec4f color;
};
constexpr Variant Variants[] = {
    {false, visual::ArrowheadType::arrow, 0.0f, {1.0f, 0.85f, 0.2f, 1}},
    {false, visual::ArrowheadType::tHead, 0.5f, {0.3f, 0.75f, 1.0f, 1}},
    {true, visual::ArrowheadType::arrow, 0.5f, {1.0f, 0.45f, 0.35f, 1}},
    {true, visual::ArrowheadType::tHead, 0.0f, {0.85f, 0.85f, 0.95f, 1}},
};

// A stroke through three points of a cell: a bend for the curved ones, a kink for the straight.
std::vector<Vec2f> cellPath(Vec2f origin, Vec2f size) {
    return {origin + Vec2f{0.08f * size.x, 0.75f * size.y}, origin + Vec2f{0.45f * size.x, 0.2f * size.y},
            origin + Vec2f{0.8f * size.x, 0.6f * size.y}};
}

class StrokePictures : public VisualGl {
protected:
    void SetUp() override {
        VisualGl::SetUp();
        pose.setPosition({-10, 13, 0});
        pose.setLookAt({17, 0, 0});
        pose.setAspectRatio(static_cast<float>(Width) / HalfHeight);
    }

    // The camera block and the shadow and mask units the 3D programs read: a cleared shadow map
    // and no mask (white), for a viewport of the lower half.
    void useCamera() {
        const Mat4 projection = Mat4::perspective(pose.fov(), pose.aspectRatio(), 0.1f, 500.0f);
        const Mat4 view = pose.viewMatrix();
        assets->setCamera(projection, view, pose.position());
        shaders->vsBlock.lightViewProjection = Mat4::multiply(projection, view);
        shaders->vsBlock.sunDirection = {-0.3f, -1.0f, -0.4f};
        shaders->uploadVertexBlock();
        shaders->fsBlock = {0, 0, 0, 0, 0};
        shaders->uploadFragmentBlock();
        const u32 white = assets->whiteTexture()->id(*renderer, TextureFilter::Nearest, 1);
        for (u32 unit = 1; unit < 3; ++unit) renderer->bindTexture2D(unit, white);
    }

    CameraPose pose;
};

TEST_F(StrokePictures, TrailStylesArrowheadsAndBordersIn2DAndOnTheGround) {
    Canvas canvas(*renderer, Width, 2 * HalfHeight);
    renderer->clear(Backdrop);
    renderer->drawRect(Ground, {0, HalfHeight}, {Width, HalfHeight});
    const StateGuard blend = renderer->pushBlendAlpha();
    const Mat4 identity = Mat4::identity();
    std::vector<std::unique_ptr<visual::StrokeStyle>> styles;
    std::vector<std::unique_ptr<visual::PathMesh>> meshes;
    const auto make = [&](visual::TrailStyle trail, const Variant& variant, float width, float height,
                          const std::vector<Vec2f>& points) -> visual::PathMesh& {
        auto style = std::make_unique<visual::StrokeStyle>();
        visual::StrokeParams stroke;
        stroke.style = trail;
        stroke.curved = variant.curved;
        stroke.width = width;
        stroke.height = height;
        style->setStroke(stroke);
        visual::ArrowheadParams head;
        head.type = variant.head;
        head.width = 0.6f;
        style->setArrowhead(head);
        visual::PathGeometry::setPoints(*style, points);
        meshes.push_back(std::make_unique<visual::PathMesh>(*style));
        styles.push_back(std::move(style));
        return *meshes.back();
    };

    // 2D: one column per trail style, one row per variant, in pixels.
    const Vec2f cell{Width / 6.0f, HalfHeight / 4.0f};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            const Variant& v = Variants[row];
            visual::PathMesh& mesh = make(Styles[column], v, 4.0f, 0.0f,
                                          cellPath({column * cell.x, row * cell.y}, cell));
            visual::StrokeDrawParams draw;
            draw.program = &renderer->colorProgram;
            draw.colorUniform = &renderer->colorProgramColor;
            draw.matrix = &identity;
            draw.color = v.color;
            draw.borderWidth = v.borderWidth;
            draw.borderColor = {0, 0, 0, 1};
            visual::StrokeRenderer::draw(mesh, draw);
        }
    }

    // 3D: the same table on the ground, rows going away from the camera, arced 1.2 m high.
    {
        const StateGuard viewport = renderer->pushViewport(0, 0, Width, HalfHeight);
        useCamera();
        dynamic_drawing::ColorProgram& program = shaders->color3d();
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column) {
                const Variant& v = Variants[row];
                // Ground (x, z): x away from the camera, z across, 5 m by 5 m a cell.
                const Vec2f origin{7.0f + 6.0f * static_cast<float>(3 - row), -16.5f + 5.5f * column};
                std::vector<Vec2f> points;
                for (Vec2f p : cellPath({0, 0}, {5, 5})) points.push_back(origin + Vec2f{5 - p.y, p.x});
                visual::PathMesh& mesh = make(Styles[column], v, 0.18f, 1.2f, points);
                visual::StrokeDrawParams draw;
                draw.program = &program.program;
                draw.colorUniform = &program.color;
                draw.matrix = &identity;
                draw.mode = visual::StrokeMode3D;
                draw.solid3D = row % 2 == 0;
                draw.color = v.color;
                draw.borderWidth = v.borderWidth;
                draw.borderColor = {0, 0, 0, 1};
                visual::StrokeRenderer::draw(mesh, draw);
            }
        }
    }
    canvas.read();
    const std::string path = canvas.savePng("strokes.png");

    // Every 2D cell holds a stroke.
    const Rgba backdrop = canvas.at(2, 2);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int x = static_cast<int>(column * cell.x);
            const int y = static_cast<int>(row * cell.y);
            EXPECT_GT(canvas.countNotRgb(backdrop, x, y, static_cast<int>(cell.x), static_cast<int>(cell.y)), 300)
                << path << " cell " << row << "," << column;
        }
    }
}

TEST_F(StrokePictures, HighlightConesBesidePolygonFillsOverTheGround) {
    constexpr int Height = 2 * HalfHeight;
    Canvas canvas(*renderer, Width, Height);
    renderer->clear(Ground);
    pose.setPosition({-36, 34, 0});
    pose.setLookAt({12, 0, 0});
    pose.setAspectRatio(static_cast<float>(Width) / Height);
    useCamera();
    const StateGuard blend = renderer->pushBlendAlpha();

    // Left: a column per bottom type (across), a row per cutoff (away from the camera).
    gui::AnimationContext context;
    constexpr visual::HighlightBottomType Bottoms[] = {
        visual::HighlightBottomType::standard, visual::HighlightBottomType::sharp, visual::HighlightBottomType::outline,
        visual::HighlightBottomType::outlineSharp};
    constexpr float Cutoffs[] = {0.0f, 0.5f, 1.0f};
    std::vector<std::unique_ptr<visual::HighlightMesh>> cones;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            visual::HighlightParams params(context, nullptr);
            params.bottomType = Bottoms[column];
            params.cutoff.setValue(Cutoffs[row]);
            params.coneHeight.setValue(6.0f);
            params.circleDiameter.setValue(1.2f);
            params.opacity.setValue(0.6f);
            params.color.set({1.0f, 0.85f - 0.25f * static_cast<float>(row), 0.3f});
            const Vec3f position{6.0f + 7.0f * static_cast<float>(row), 0, -19.0f + 4.5f * static_cast<float>(column)};
            cones.push_back(std::make_unique<visual::HighlightMesh>());
            const visual::HighlightDrawContext draw{*assets, *shaders, position, pose.position(), 1.0f, 1.0f, true};
            params.evaluate().draw(*cones.back(), draw);
        }
    }

    // Right: one polygon per pattern, with its border, in two rows.
    constexpr visual::PolygonFillType Fills[] = {
        visual::PolygonFillType::none,         visual::PolygonFillType::solid,       visual::PolygonFillType::striped,
        visual::PolygonFillType::stripedHoriz, visual::PolygonFillType::stripedVert, visual::PolygonFillType::dotted,
        visual::PolygonFillType::honeycomb};
    const Vec3f fillColors[] = {{1, 1, 1},       {0.3f, 0.6f, 1}, {1, 0.9f, 0.2f}, {1, 0.4f, 0.4f},
                                {0.6f, 1, 0.6f}, {1, 1, 1},       {0.9f, 0.5f, 1}};
    std::vector<std::unique_ptr<visual::PolygonFillMesh>> polygons;
    for (int i = 0; i < 7; ++i) {
        visual::PolygonFillParams params;
        params.fillType = Fills[i];
        params.fillColor.set(fillColors[i]);
        params.fillOpacity.set(0.8f);
        params.fillFrequency.set(0.5f);
        params.bordersWidth.set(0.2f);
        params.bordersType.set(i % 2 == 0 ? visual::TrailStyle::solid : visual::TrailStyle::dotted);
        const float x = i < 4 ? 4.0f : 13.0f;
        const float z = i < 4 ? 1.0f + 5.5f * static_cast<float>(i) : 3.75f + 5.5f * static_cast<float>(i - 4);
        const std::vector<Vec2f> outline{{x, z}, {x + 5, z + 0.4f}, {x + 4.4f, z + 4.2f}, {x + 0.6f, z + 4.4f}};
        polygons.push_back(std::make_unique<visual::PolygonFillMesh>());
        visual::PolygonFillMesh& mesh = *polygons.back();
        params.applyBorderStyle(mesh, {});
        mesh.build(outline, {1.0f, true});

        dynamic_drawing::PolygonProgram& fill = shaders->polygon3d();
        fill.program.use();
        fill.program.setUniformMat4(Mat4::identity());
        fill.program.setUniformVec4(fill.colorFill, {params.fillColor.value.x, params.fillColor.value.y,
                                                     params.fillColor.value.z, params.fillOpacity.value});
        fill.program.setUniformFloat(fill.fillFrequency, params.fillFrequency.value);
        fill.program.setUniformInt(fill.withShadow, 0);
        if (Shared<Texture> pattern = assets->polygonFillTexture(params.fillType)) pattern->bind(0);
        mesh.drawFill(params);
        dynamic_drawing::ColorProgram& border = shaders->color3d();
        params.drawBorders(&border.program, &border.color, Mat4::identity(), mesh, 1.0f);
    }
    canvas.read();
    const std::string path = canvas.savePng("highlight_polygon.png");
    EXPECT_EQ(cones.front()->uploads, 1u) << path;
    // The ground shows between the visuals, and the visuals cover part of it.
    const Rgba ground = canvas.at(2, Height - 3);
    EXPECT_GT(canvas.countNotRgb(ground, 0, 0, Width, Height), Width * Height / 50) << path;
}

}  // namespace
