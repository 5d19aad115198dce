#version 300 es
precision highp float;
precision highp int;
// A bar of DIMENSIONS units with corners of RADIUS units. The share VALUE (0..1) of its length is
// filled with COLOR, from the left, or from the bottom when VERTICAL is 1; the rest is a faint
// track of the same colour. A border one unit wide in BORDER_COLOR lies over both. Edges fade
// out over PIXEL_SIZE units.
in vec2 uv;
uniform vec2 DIMENSIONS;
uniform float PIXEL_SIZE;
uniform float RADIUS;
uniform int VERTICAL;
uniform vec3 COLOR;
uniform vec4 BORDER_COLOR;
uniform float VALUE;
out vec4 fragColor;

const float trackAlpha = 0.2;
const float borderWidth = 1.0;

// Signed distance to the outline of a rounded box centred on the origin; negative inside.
float roundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 p = (uv - 0.5) * DIMENSIONS;
    float d = roundedBoxDistance(p, 0.5 * DIMENSIONS, RADIUS);
    float smoothing = max(PIXEL_SIZE, 0.0001);
    float coverage = clamp(0.5 - d / smoothing, 0.0, 1.0);

    bool vertical = VERTICAL == 1;
    float along = vertical ? (1.0 - uv.y) * DIMENSIONS.y : uv.x * DIMENSIONS.x;
    float barLength = vertical ? DIMENSIONS.y : DIMENSIONS.x;
    float filled = clamp((VALUE * barLength - along) / smoothing + 0.5, 0.0, 1.0);
    float fillAlpha = mix(trackAlpha, 1.0, filled);

    float borderAlpha = BORDER_COLOR.a * clamp(0.5 + (d + borderWidth) / smoothing, 0.0, 1.0);
    vec3 rgb = BORDER_COLOR.rgb * borderAlpha + COLOR * fillAlpha * (1.0 - borderAlpha);
    float alpha = borderAlpha + fillAlpha * (1.0 - borderAlpha);
    fragColor = vec4(rgb / max(alpha, 0.0001), alpha * coverage);
}
