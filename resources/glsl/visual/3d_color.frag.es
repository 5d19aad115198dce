#version 300 es
precision highp float;
precision highp int;
// One colour.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    fragColor = COLOR;
}
