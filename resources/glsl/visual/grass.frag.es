#version 300 es
precision highp float;
precision highp int;
// Mown grass in COLOR with lighter and darker stripes, the pitch lines of the texture on unit 0
// laid over it in TEX_LINES_COLOR.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D tex;
uniform vec3 COLOR;
uniform vec4 TEX_LINES_COLOR;
out vec4 fragColor;

float noise(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    float stripe = step(0.5, fract(uv.x * 10.0)) * 0.08 - 0.04;
    float grain = (noise(floor(uv * 400.0)) - 0.5) * 0.06;
    vec3 grass = COLOR * (1.0 + stripe + grain);
    float lines = texture(tex, uv).a * TEX_LINES_COLOR.a;
    fragColor = vec4(mix(grass, TEX_LINES_COLOR.rgb, lines), 1.0);
}
