#version 300 es
precision highp float;
precision highp int;
// The unit quad of a video picture, placed by the frame projection on the 2-D transform block.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;

layout(std140) uniform ubo_block_2d {
    mat4 P;
};
uniform mat4 M;

out vec2 uv;

void main() {
    uv = texcoord;
    gl_Position = P * M * vec4(position, 0.0, 1.0);
}
