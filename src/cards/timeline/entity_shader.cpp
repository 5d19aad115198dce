#include "cards/timeline/entity_shader.h"

#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"

bool EntityShader::load(Renderer& renderer) {
    UniformBuffer* const buffers[] = {renderer.uniformBuffer2d.get()};
    if (!program.load(renderer, "glsl/2d.vert", "glsl/video/entity.frag", buffers)) return false;
    color = program.uniformLocation("COLOR");
    size = program.uniformLocation("SIZE");
    hovered = program.uniformLocation("HOVERED");
    handleWidth = program.uniformLocation("HANDLE_WIDTH");
    handleHoveredLeft = program.uniformLocation("HANDLE_HOVERED_LEFT");
    handleHoveredRight = program.uniformLocation("HANDLE_HOVERED_RIGHT");
    selected = program.uniformLocation("SELECTED");
    pixelSize = program.uniformLocation("PIXEL_SIZE");
    return true;
}
