#version 300 es
precision highp float;
precision highp int;
// The selection outline of a screen object: a dashed border that runs with PHASE; HOVER_MODE 1
// draws it fainter.
in vec2 uv;
uniform vec4 COLOR;
uniform float PHASE;
uniform int HOVER_MODE;
out vec4 fragColor;

void main() {
    vec2 edge = min(uv, 1.0 - uv);
    float border = 1.0 - smoothstep(0.02, 0.04, min(edge.x, edge.y));
    float dash = step(0.5, fract((uv.x + uv.y) * 10.0 + PHASE));
    float alpha = COLOR.a * border * (0.4 + 0.6 * dash) * (HOVER_MODE == 1 ? 0.5 : 1.0);
    fragColor = vec4(COLOR.rgb, alpha);
}
