#version 300 es
precision highp float;
precision highp int;
// The sprite quad turned towards the camera: centred on BILLBOARD_POS, BILLBOARD_SIZE metres wide
// and high, along the view's right and up axes.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texcoord;

layout(std140) uniform ubo_block_3d {
    mat4 projection;
    mat4 view;
    vec3 cameraPosition;
};
layout(std140) uniform ubo_block_dyn_vs {
    mat4 lightViewProjection;
    vec3 sunDirection;
};
uniform vec3 BILLBOARD_POS;
uniform vec2 BILLBOARD_SIZE;

out vec2 uv;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 shadowPosition;

void main() {
    vec3 right = vec3(view[0][0], view[1][0], view[2][0]);
    vec3 up = vec3(view[0][1], view[1][1], view[2][1]);
    vec3 world = BILLBOARD_POS + right * position.x * BILLBOARD_SIZE.x + up * position.y * BILLBOARD_SIZE.y;
    worldPosition = world;
    worldNormal = normalize(cameraPosition - world);
    uv = texcoord;
    shadowPosition = lightViewProjection * vec4(world, 1.0);
    gl_Position = projection * view * vec4(world, 1.0);
}
