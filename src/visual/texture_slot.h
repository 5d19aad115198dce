#pragma once
// A sampler that many drawing programs share under one name and one texture unit.

#include <string>
#include <utility>
#include <vector>

#include "util/types.h"

class ShaderProgram;

namespace dynamic_drawing {

struct TextureSlot {
    TextureSlot(std::string samplerName, int textureUnit) : unit(textureUnit), name(std::move(samplerName)) {}

    // Stores the unit and sends it to every registered program (each made current first).
    void setUnit(int textureUnit);
    // Makes the program current and points its sampler at the unit; the program is kept as a user.
    void addUser(ShaderProgram& program, i32 location);

    int unit;
    std::vector<std::pair<ShaderProgram*, i32>> users;
    std::string name;
};

}  // namespace dynamic_drawing
