#include "app/shell/splash_logo_shader.h"

#include <string_view>

#include "util/error.h"
#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"

namespace app {

namespace {

constexpr std::string_view kVertex = "glsl/2d.vert";
constexpr std::string_view kFragment = "glsl/animated_background.frag";

}  // namespace

SplashShader::SplashShader(Renderer& renderer) {
    UniformBuffer* const blocks[] = {renderer.uniformBuffer2d.get()};
    if (!program_.load(renderer, kVertex, kFragment, blocks)) throwErrorText("Cannot load shader {}", kFragment);
    texture_ = program_.uniformLocation("tex");
    aspect_ = program_.uniformLocation("ASPECT");
    zoom_ = program_.uniformLocation("ZOOM");
    time_ = program_.uniformLocation("TIME");
    mouseShift_ = program_.uniformLocation("MOUSE_SHIFT");
}

void SplashShader::use(const SplashShaderInputs& inputs) const {
    program_.use();
    program_.setUniformInt(texture_, 0);
    program_.setUniformFloat(aspect_, inputs.aspect);
    program_.setUniformFloat(zoom_, inputs.zoom);
    program_.setUniformFloat(time_, inputs.time);
    program_.setUniformVec2(mouseShift_, inputs.mouseShift);
}

}  // namespace app
