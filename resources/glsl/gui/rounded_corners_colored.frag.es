#version 300 es
precision highp float;
precision highp int;
// The texture on unit 0 multiplied by COLOR, inside a rectangle of DIMENSIONS pixels with
// corners of RADIUS pixels whose edges fade out over PIXEL_SIZE pixels.
in vec2 uv;
uniform sampler2D tex;
uniform vec4 COLOR;
uniform vec2 DIMENSIONS;
uniform float RADIUS;
uniform float PIXEL_SIZE;
out vec4 fragColor;

// Signed distance to the outline of a rounded box centred on the origin; negative inside.
float roundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 p = (uv - 0.5) * DIMENSIONS;
    float d = roundedBoxDistance(p, 0.5 * DIMENSIONS, RADIUS);
    float coverage = clamp(0.5 - d / max(PIXEL_SIZE, 0.0001), 0.0, 1.0);
    vec4 texel = texture(tex, uv) * COLOR;
    fragColor = vec4(texel.rgb, texel.a * coverage);
}
