#version 300 es
precision highp float;
precision highp int;
// A wall standing on the ground: uv.x runs along the wall (0 at its start), uv.y up it. PROP is its
// width over its height, so patterns keep their proportions; the part of the length between
// CUT_FROM and CUT_TO is drawn. STYLE: 0 plain, 1 fire, 2 stripes, 3 dots, 4 hollows, 5 grid,
// 6 checkerboard, 7 electric; TIME moves the animated ones.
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

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    if (uv.x < CUT_FROM || uv.x > CUT_TO) discard;
    // Square cells: x in units of the wall's height.
    vec2 p = vec2(uv.x * PROP, uv.y);
    float pattern = 1.0;
    float alpha = 1.0 - uv.y * 0.6;
    if (STYLE == 1) {
        float flame = noise(vec2(p.x * 6.0, p.y * 3.0 - TIME * 2.5)) + 0.5 * noise(vec2(p.x * 12.0, p.y * 6.0 - TIME * 4.0));
        alpha = clamp(flame * 1.2 - uv.y * 1.1, 0.0, 1.0);
        pattern = 0.7 + 0.6 * alpha;
    } else if (STYLE == 2) {
        pattern = 0.35 + 0.65 * step(0.5, fract(p.x * 4.0 + p.y * 4.0 - TIME));
    } else if (STYLE == 3) {
        vec2 cell = fract(p * 6.0 + vec2(0.0, -TIME * 0.5)) - 0.5;
        pattern = 1.0 - smoothstep(0.25, 0.3, length(cell));
        alpha *= 0.25 + 0.75 * pattern;
    } else if (STYLE == 4) {
        vec2 cell = fract(p * 6.0) - 0.5;
        pattern = smoothstep(0.25, 0.3, length(cell));
        alpha *= pattern;
    } else if (STYLE == 5) {
        vec2 f = fract(p * 6.0);
        pattern = max(step(0.88, f.x), step(0.88, f.y));
        alpha *= 0.2 + 0.8 * pattern;
    } else if (STYLE == 6) {
        vec2 c = floor(p * 6.0 + vec2(TIME * 0.5, 0.0));
        pattern = 0.3 + 0.7 * mod(c.x + c.y, 2.0);
    } else if (STYLE == 7) {
        float y = 0.5 + 0.35 * sin(p.x * 9.0 + TIME * 7.0) * noise(vec2(p.x * 5.0, TIME * 3.0));
        float bolt = 1.0 - smoothstep(0.0, 0.06, abs(uv.y - y));
        pattern = 0.5 + 1.5 * bolt;
        alpha = max(0.15 * (1.0 - uv.y), bolt);
    }
    fragColor = vec4(COLOR * pattern, clamp(OPACITY * alpha, 0.0, 1.0));
}
