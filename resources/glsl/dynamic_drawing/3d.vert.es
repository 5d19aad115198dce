#version 300 es
precision highp float;
precision highp int;
// Meshes of the drawing world: placed by M, seen through the camera block and projected into the
// sun's shadow map.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec3 normal;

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
    worldNormal = mat3(M) * normal;
    uv = texcoord;
    shadowPosition = lightViewProjection * world;
    gl_Position = projection * view * world;
}
