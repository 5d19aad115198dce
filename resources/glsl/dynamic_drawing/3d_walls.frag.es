#version 300 es
precision highp float;
precision highp int;
// A wall standing on the ground: uv.y runs up the wall. PROP is its width over its height, the part
// between CUT_FROM and CUT_TO of the height is drawn; STYLE 0 plain, 1 stripes moving with TIME,
// 2 a grid.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 shadowPosition;
uniform float PROP;
uniform vec3 COLOR;
uniform float CUT_FROM;
uniform float CUT_TO;
uniform float TIME;
uniform int STYLE;
uniform float OPACITY;

out vec4 fragColor;

void main() {
    if (uv.y < CUT_FROM || uv.y > CUT_TO) discard;
    float pattern = 1.0;
    if (STYLE == 1) pattern = 0.6 + 0.4 * step(0.5, fract(uv.x * PROP * 4.0 - TIME));
    else if (STYLE == 2) pattern = 0.6 + 0.4 * max(step(0.9, fract(uv.x * PROP * 4.0)), step(0.9, fract(uv.y * 4.0)));
    float fade = 1.0 - uv.y * 0.5;
    fragColor = vec4(COLOR * pattern, OPACITY * fade);
}
