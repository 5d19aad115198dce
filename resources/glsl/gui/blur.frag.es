#version 300 es
precision highp float;
precision highp int;
// One pass of a separable Gaussian blur of RADIUS logical units along one axis (HORIZONTAL 1: x,
// 0: y). STEP is the length of one logical unit in texture coordinates along that axis. At most
// 24 taps on each side, spread evenly over the radius.
in vec2 uv;
uniform sampler2D tex;
uniform float RADIUS;
uniform float STEP;
uniform int HORIZONTAL;
out vec4 fragColor;

void main() {
    vec2 axis = HORIZONTAL == 1 ? vec2(STEP, 0.0) : vec2(0.0, STEP);
    int taps = int(clamp(ceil(RADIUS), 1.0, 24.0));
    float spacing = RADIUS / float(taps);
    float sigma = max(RADIUS * 0.5, 0.5);
    vec4 sum = texture(tex, uv);
    float total = 1.0;
    for (int i = 1; i <= taps; ++i) {
        float reach = float(i) * spacing;
        float weight = exp(-0.5 * reach * reach / (sigma * sigma));
        sum += weight * (texture(tex, uv + axis * reach) + texture(tex, uv - axis * reach));
        total += 2.0 * weight;
    }
    fragColor = sum / total;
}
