#version 300 es
precision highp float;
precision highp int;
// Shadow casting: the mesh seen from the sun.
layout(location = 0) in vec3 position;

layout(std140) uniform ubo_block_dyn_vs {
    mat4 lightViewProjection;
    vec3 sunDirection;
};
uniform mat4 M;

void main() {
    gl_Position = lightViewProjection * M * vec4(position, 1.0);
}
