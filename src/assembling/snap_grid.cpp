#include "assembling/snap_grid.h"

#include <cmath>
#include <numbers>

#include "assembling/strip_shader_programs.h"
#include "util/math/mat4.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"

namespace assembling {

namespace {

constexpr float CircleRadius = 0.05f;
constexpr u32 CircleSegments = 24;

void addLine(std::vector<float>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {x0, y0, x1, y1});
}

}  // namespace

std::vector<float> snapGridVertices(u32 columns, u32 rows, float aspect) {
    std::vector<float> out;
    for (u32 i = 0; i < rows; ++i) {
        const float y = static_cast<float>(i) / static_cast<float>(rows);
        addLine(out, 0.0f, y, aspect, y);
    }
    for (u32 j = 0; j < columns; ++j) {
        const float x = aspect * static_cast<float>(j) / static_cast<float>(columns);
        addLine(out, x, 0.0f, x, 1.0f);
    }
    const float centres[][2] = {{aspect / 2.0f, 0.5f}, {0.0f, 0.0f}, {aspect, 0.0f}, {0.0f, 1.0f}, {aspect, 1.0f}};
    for (const auto& centre : centres) {
        for (u32 k = 0; k < CircleSegments; ++k) {
            const float a = static_cast<float>(k) / CircleSegments * 2.0f * std::numbers::pi_v<float>;
            const float b = static_cast<float>(k + 1) / CircleSegments * 2.0f * std::numbers::pi_v<float>;
            addLine(out, centre[0] + CircleRadius * std::sin(a), centre[1] + CircleRadius * std::cos(a),
                    centre[0] + CircleRadius * std::sin(b), centre[1] + CircleRadius * std::cos(b));
        }
    }
    addLine(out, aspect / 2.0f, 0.0f, aspect / 2.0f, 1.0f);
    addLine(out, aspect, 0.0f, aspect, 1.0f);
    return out;
}

void drawSnapGrid(StripShaderPrograms& programs, u32 columns, u32 rows, float aspect) {
    Renderer& renderer = programs.renderer;
    if (!programs.gridBuffer.id()) programs.gridBuffer.create();
    programs.gridArray.bind();
    if (programs.gridColumns != columns || programs.gridRows != rows || programs.gridBuilds == 0) {
        const std::vector<float> vertices = snapGridVertices(columns, rows, aspect);
        programs.gridBuffer.bind();
        programs.gridBuffer.setData(static_cast<u32>(vertices.size() * sizeof(float)), vertices.data());
        programs.gridBuffer.setAttribute(0, 2);
        programs.gridArray.enableAttribute(0);
        programs.gridColumns = columns;
        programs.gridRows = rows;
        ++programs.gridBuilds;
    }
    renderer.colorProgram.use();
    renderer.colorProgram.setUniformVec4(renderer.colorProgramColor, {1.0f, 1.0f, 1.0f, 0.35f});
    renderer.colorProgram.setUniformMat4(Mat4::identity());
    programs.gridBuffer.draw(gl::Lines);
    VertexArray::unbind();
}

}  // namespace assembling
