#version 300 es
precision highp float;
precision highp int;
// The texture on unit 0 tinted by COLOR.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D tex;
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    fragColor = texture(tex, uv) * COLOR;
}
