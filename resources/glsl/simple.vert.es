#version 300 es
precision highp float;
precision highp int;
// The unit quad placed by the model matrix M alone (framebuffer blits).
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;

uniform mat4 M;

out vec2 uv;

void main() {
    uv = texcoord;
    gl_Position = M * vec4(position, 0.0, 1.0);
}
