#include "visual/texture_slot.h"

#include "util/render/shader_program.h"

namespace dynamic_drawing {

void TextureSlot::setUnit(int textureUnit) {
    unit = textureUnit;
    for (auto& [program, location] : users) {
        program->use();
        program->setUniformInt(location, unit);
    }
}

void TextureSlot::addUser(ShaderProgram& program, i32 location) {
    users.emplace_back(&program, location);
    program.use();
    program.setUniformInt(location, unit);
}

}  // namespace dynamic_drawing
