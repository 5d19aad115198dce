#version 300 es
precision highp float;
precision highp int;
// Shadow casting of textured geometry that is cut out by its alpha.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;

layout(std140) uniform ubo_block_dyn_vs {
    mat4 lightViewProjection;
    vec3 sunDirection;
};
uniform mat4 M;

out vec2 uv;

void main() {
    uv = texcoord;
    gl_Position = lightViewProjection * M * vec4(position, 1.0);
}
