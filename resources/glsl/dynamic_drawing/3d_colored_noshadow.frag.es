#version 300 es
precision highp float;
precision highp int;
// The texture of the thing drawn tinted by COLOR, unlit (the sky, panels).
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 shadowPosition;
uniform sampler2D tex_solid;
uniform vec4 COLOR;

out vec4 fragColor;

void main() {
    fragColor = texture(tex_solid, uv) * COLOR;
}
