#version 300 es
precision highp float;
precision highp int;
// Ground and shapes of the visuals: placed by M, seen through the camera block.
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec3 normal;

layout(std140) uniform ubo_block_3d {
    mat4 projection;
    mat4 view;
    vec3 cameraPosition;
};
uniform mat4 M;

out vec2 uv;
out vec3 worldPosition;
out vec3 worldNormal;

void main() {
    vec4 world = M * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(M) * normal;
    uv = texcoord;
    gl_Position = projection * view * world;
}
