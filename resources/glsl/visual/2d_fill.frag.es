#version 300 es
precision highp float;
precision highp int;
// A 2D shape's fill: FILL_STYLE 0 solid, 1 diagonal stripes, 2 dots, 3 a grid; RESOLUTION is the
// shape's size in pixels, so the pattern keeps its pixel size.
in vec2 uv;
uniform int FILL_STYLE;
uniform vec4 COLOR_FILL;
uniform vec2 RESOLUTION;
out vec4 fragColor;

void main() {
    vec2 p = uv * RESOLUTION;
    float cover = 1.0;
    if (FILL_STYLE == 1) cover = step(0.5, fract((p.x + p.y) / 12.0));
    else if (FILL_STYLE == 2) cover = 1.0 - step(2.5, length(mod(p, 10.0) - 5.0));
    else if (FILL_STYLE == 3) cover = max(step(0.85, fract(p.x / 12.0)), step(0.85, fract(p.y / 12.0)));
    fragColor = vec4(COLOR_FILL.rgb, COLOR_FILL.a * cover);
}
