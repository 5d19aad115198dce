#version 300 es
precision highp float;
precision highp int;
// Points with a colour each.
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;

layout(std140) uniform ubo_block_2d {
    mat4 P;
};
uniform mat4 M;

out vec4 vertexColor;

void main() {
    vertexColor = color;
    gl_Position = P * M * vec4(position, 0.0, 1.0);
}
