#include "dynamic_drawing/scene/billboard.h"

#include "dynamic_drawing/objects/render_context.h"
#include "util/render/texture.h"
#include "visual/drawing_programs.h"
#include "visual/drawing_shaders.h"

namespace dynamic_drawing {

void drawBillboard(RenderContext& context, const Texture& texture, Vec4f color, Vec3f position, Vec2f size) {
    texture.bind(0);
    BillboardProgram& program = context.shaders.billboard3d();
    program.program.use();
    program.program.setUniformVec4(program.color, color);
    program.program.setUniformVec3(program.billboardPos, position);
    program.program.setUniformVec2(program.billboardSize, size);
    context.shaders.spriteQuad.draw();
}

}  // namespace dynamic_drawing
