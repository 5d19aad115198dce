#version 300 es
precision highp float;
precision highp int;
// Shadow casting of growing strokes: attribute 1 is the stroke parameter.
layout(location = 0) in vec3 position;
layout(location = 1) in float parameter;

layout(std140) uniform ubo_block_dyn_vs {
    mat4 lightViewProjection;
    vec3 sunDirection;
};
uniform mat4 M;

out float strokeParameter;

void main() {
    strokeParameter = parameter;
    gl_Position = lightViewProjection * M * vec4(position, 1.0);
}
