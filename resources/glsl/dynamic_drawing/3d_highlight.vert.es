#version 300 es
precision highp float;
precision highp int;
// The highlight cone: attribute 1 flags the segment (0 bottom ring, 1 top ring), attribute 2 is the
// height of the vertex above the ground.
layout(location = 0) in vec3 position;
layout(location = 1) in int segment;
layout(location = 2) in float height;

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
    uv = vec2(float(segment), height);
    shadowPosition = lightViewProjection * world;
    gl_Position = projection * view * world;
}
