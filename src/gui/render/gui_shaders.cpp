#include "gui/render/gui_shaders.h"

#include <fmt/core.h>

#include <string>
#include <string_view>

#include "util/error.h"
#include "util/render/renderer.h"
#include "util/render/shader_source.h"
#include "util/render/uniform_buffer.h"

namespace gui {

namespace {

constexpr std::string_view k2dVertex = "glsl/2d.vert";
constexpr std::string_view kSimpleVertex = "glsl/simple.vert";
constexpr std::string_view kRoundedRect = "glsl/gui/rounded_corners_color.frag";
constexpr std::string_view kRoundedTexture = "glsl/gui/rounded_corners_colored.frag";
constexpr std::string_view kProgressBar = "glsl/gui/progress_bar.frag";
constexpr std::string_view kBlur = "glsl/gui/blur.frag";

std::string sourceName(std::string_view file) { return fmt::format("{}.{}", file, isGlslCore() ? "core" : "es"); }

// Inserts a #define right after the #version line, which must stay first.
std::string withDefine(const std::string& source, std::string_view name) {
    const std::size_t lineEnd = source.find('\n');
    const std::size_t at = lineEnd == std::string::npos ? source.size() : lineEnd + 1;
    std::string result = source.substr(0, at);
    if (lineEnd == std::string::npos) result += '\n';
    result += fmt::format("#define {} 1\n", name);
    result += source.substr(at);
    return result;
}

void loadProgram(ShaderProgram& program, Renderer& renderer, std::string_view vertex, std::string_view fragment,
                 std::string_view define = {}) {
    UniformBuffer* const blocks[] = {renderer.uniformBuffer2d.get()};
    bool linked = false;
    if (define.empty()) {
        linked = program.load(renderer, vertex, fragment, blocks);
    } else {
        std::string vertexSource, fragmentSource;
        if (readShaderSource(sourceName(vertex), vertexSource) &&
            readShaderSource(sourceName(fragment), fragmentSource)) {
            program.reset();
            linked = program.link(renderer, vertexSource, withDefine(fragmentSource, define), blocks);
        }
    }
    if (!linked) throwErrorText("Cannot load GUI shader {}", fragment);
}

}  // namespace

void GuiShaders::loadRoundedRect(Renderer& renderer, bool powersave) {
    loadProgram(roundedRect, renderer, k2dVertex, kRoundedRect, powersave ? "POWERSAVE" : "");
    auto& u = roundedRectUniforms;
    u.color = roundedRect.uniformLocation("COLOR");
    u.dimensions = roundedRect.uniformLocation("DIMENSIONS");
    u.radius = roundedRect.uniformLocation("RADIUS");
    u.borderColor = roundedRect.uniformLocation("BORDER_COLOR");
    u.pixelSize = roundedRect.uniformLocation("PIXEL_SIZE");
    u.borderWidth = roundedRect.uniformLocation("BORDER_WIDTH");
}

void GuiShaders::load(Renderer& renderer, bool powersave) {
    loadRoundedRect(renderer, powersave);

    loadProgram(roundedTexture, renderer, k2dVertex, kRoundedTexture);
    auto& t = roundedTextureUniforms;
    t.color = roundedTexture.uniformLocation("COLOR");
    t.dimensions = roundedTexture.uniformLocation("DIMENSIONS");
    t.radius = roundedTexture.uniformLocation("RADIUS");
    t.pixelSize = roundedTexture.uniformLocation("PIXEL_SIZE");

    loadProgram(progressBar, renderer, k2dVertex, kProgressBar);
    auto& p = progressBarUniforms;
    p.dimensions = progressBar.uniformLocation("DIMENSIONS");
    p.vertical = progressBar.uniformLocation("VERTICAL");
    p.color = progressBar.uniformLocation("COLOR");
    p.borderColor = progressBar.uniformLocation("BORDER_COLOR");
    p.pixelSize = progressBar.uniformLocation("PIXEL_SIZE");
    p.radius = progressBar.uniformLocation("RADIUS");
    p.value = progressBar.uniformLocation("VALUE");

    loadProgram(blur, renderer, kSimpleVertex, kBlur);
    auto& b = blurUniforms;
    b.radius = blur.uniformLocation("RADIUS");
    b.step = blur.uniformLocation("STEP");
    b.horizontal = blur.uniformLocation("HORIZONTAL");
}

}  // namespace gui
