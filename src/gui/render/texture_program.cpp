#include "gui/render/texture_program.h"

#include <algorithm>
#include <cmath>

#include "util/error.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

u32 supersampleFactor(GenericVec::Vec2<u32> texturePixels, Vec2f drawnPixels) {
    if (!(drawnPixels.x > 4.0f) || !(drawnPixels.y > 4.0f)) return 0;
    const float across = std::ceil(static_cast<float>(texturePixels.x) / drawnPixels.x);
    const float down = std::ceil(static_cast<float>(texturePixels.y) / drawnPixels.y);
    const float n = std::min(across, down);
    if (n < 2.0f) return 0;
    return static_cast<u32>(std::min(n, 5.0f));
}

ShaderProgram& prepareTextureProgram(GenericVec::Vec2<u32> texturePixels, const Vec4f* color, Vec2f drawnPixels) {
    Renderer* renderer = Renderer::instance();
    if (!renderer) throwRuntimeError("Drawing a texture needs the renderer");
    const Vec4f tint = color ? *color : Vec4f{1.0f, 1.0f, 1.0f, 1.0f};
    if (const u32 factor = supersampleFactor(texturePixels, drawnPixels); factor >= 2) {
        ShaderProgram& program = renderer->coloredSupersampledProgram;
        program.use();
        program.setUniformVec4(renderer->coloredSupersampledProgramColor, tint);
        program.setUniformFloat(renderer->coloredSupersampledProgramFactor, static_cast<float>(factor));
        return program;
    }
    ShaderProgram& program = renderer->coloredProgram;
    program.use();
    program.setUniformVec4(renderer->coloredProgramColor, tint);
    return program;
}

ShaderProgram& prepareTextureProgramFor(const Texture& texture, const Vec4f* color, float scale, Vec2f size) {
    texture.bind(0);
    return prepareTextureProgram(texture.size(), color, {size.x * scale, size.y * scale});
}

}  // namespace gui
