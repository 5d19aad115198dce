#version 300 es
precision highp float;
precision highp int;
// A rectangle of DIMENSIONS pixels with corners of RADIUS pixels, filled with COLOR, with an
// inner border of BORDER_WIDTH pixels in BORDER_COLOR laid over the fill. Edges fade out over
// PIXEL_SIZE pixels. Built with POWERSAVE defined, the edges are hard.
in vec2 uv;
uniform vec4 COLOR;
uniform vec2 DIMENSIONS;
uniform float RADIUS;
uniform vec4 BORDER_COLOR;
uniform float PIXEL_SIZE;
uniform float BORDER_WIDTH;
out vec4 fragColor;

// Signed distance to the outline of a rounded box centred on the origin; negative inside.
float roundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 p = (uv - 0.5) * DIMENSIONS;
    float d = roundedBoxDistance(p, 0.5 * DIMENSIONS, RADIUS);
    float smoothing = max(PIXEL_SIZE, 0.0001);
#ifdef POWERSAVE
    float coverage = d <= 0.0 ? 1.0 : 0.0;
#else
    float coverage = clamp(0.5 - d / smoothing, 0.0, 1.0);
#endif
    float inBorder = BORDER_WIDTH > 0.0 ? clamp(0.5 + (d + BORDER_WIDTH) / smoothing, 0.0, 1.0) : 0.0;
    float borderAlpha = BORDER_COLOR.a * inBorder;
    vec3 rgb = BORDER_COLOR.rgb * borderAlpha + COLOR.rgb * COLOR.a * (1.0 - borderAlpha);
    float alpha = borderAlpha + COLOR.a * (1.0 - borderAlpha);
    fragColor = vec4(alpha > 0.0 ? rgb / alpha : COLOR.rgb, alpha * coverage);
}
