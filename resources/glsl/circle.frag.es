#version 300 es
precision highp float;
precision highp int;
// A disc filling the unit quad, or a ring when SIZE_INNER (the inner radius, the outer one being
// 0.5) is above 0. SIZE_PX is the width of the soft edge in the same units.
in vec2 uv;
uniform vec4 COLOR;
uniform float SIZE_INNER;
uniform float SIZE_PX;
out vec4 fragColor;

void main() {
    float d = length(uv - vec2(0.5));
    float edge = max(SIZE_PX, 1e-5);
    float coverage = clamp((0.5 - d) / edge + 0.5, 0.0, 1.0);
    if (SIZE_INNER > 0.0) coverage *= clamp((d - SIZE_INNER) / edge + 0.5, 0.0, 1.0);
    fragColor = vec4(COLOR.rgb, COLOR.a * coverage);
}
