#version 300 es
precision highp float;
precision highp int;
// Glyph quads: positions, atlas texels (integers) and a packed colour r | g << 8 | b << 16.
layout(location = 0) in vec2 position;
layout(location = 1) in ivec2 atlasTexel;
layout(location = 2) in uint packedColor;

layout(std140) uniform ubo_block_2d {
    mat4 P;
};
uniform mat4 M;
uniform ivec2 TEXTURE_SIZE;

out vec2 uv;
flat out vec3 glyphColor;

void main() {
    uv = vec2(atlasTexel) / vec2(TEXTURE_SIZE);
    glyphColor = vec3(float(packedColor & 255u), float((packedColor >> 8) & 255u),
                      float((packedColor >> 16) & 255u)) / 255.0;
    gl_Position = P * M * vec4(position, 0.0, 1.0);
}
