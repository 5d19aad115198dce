#pragma once
// EntityShader: the program-wide shader of timeline bars ("glsl/2d.vert" with
// "glsl/video/entity.frag"), one quad per bar; the program loads it with its shaders and owns it.

#include "util/render/shader_program.h"

class Renderer;

class EntityShader {
public:
    // Loads both sources from the archive and looks the eight uniforms up; false when the
    // program does not link.
    bool load(Renderer& renderer);

    ShaderProgram program;
    i32 color = -1;
    i32 size = -1;
    i32 hovered = -1;
    i32 handleWidth = -1;
    i32 handleHoveredLeft = -1;
    i32 handleHoveredRight = -1;
    i32 selected = -1;
    i32 pixelSize = -1;
};
