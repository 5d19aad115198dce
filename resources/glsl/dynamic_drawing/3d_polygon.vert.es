#version 300 es
precision highp float;
precision highp int;
// Polygon fills: positions only; the pattern follows the ground coordinates.
layout(location = 0) in vec3 position;

layout(std140) uniform ubo_block_3d {
    mat4 projection;
    mat4 view;
    vec3 cameraPosition;
};
layout(std140) uniform ubo_block_dyn_vs {
    mat4 lightViewProjection;
    vec3 sunDirection;
};
uniform mat4 M;

out vec2 uv;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 shadowPosition;

void main() {
    vec4 world = M * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = vec3(0.0, 1.0, 0.0);
    uv = world.xz;
    shadowPosition = lightViewProjection * world;
    gl_Position = projection * view * world;
}
