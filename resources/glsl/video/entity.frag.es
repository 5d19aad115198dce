#version 300 es
precision highp float;
precision highp int;
// A timeline bar: a rounded bar with a soft vertical shade, darker grips at both ends when it is
// resizable, lighter while hovered, the grip under the pointer lit, and a white frame when selected.
// SIZE is the bar in layout pixels; PIXEL_SIZE is one device pixel in them.
uniform vec4 COLOR;
uniform vec2 SIZE;
uniform int HOVERED;
uniform int HANDLE_WIDTH;
uniform int HANDLE_HOVERED_LEFT;
uniform int HANDLE_HOVERED_RIGHT;
uniform int SELECTED;
uniform float PIXEL_SIZE;
in vec2 uv;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec2 p = uv * SIZE;
    float radius = min(4.0, 0.5 * min(SIZE.x, SIZE.y));
    // Inset by one pixel at the bottom so that rows keep a gap between them.
    vec2 boxSize = vec2(SIZE.x, max(SIZE.y - 2.0, 1.0));
    float d = roundedBox(p - 0.5 * boxSize, 0.5 * boxSize, radius);
    float coverage = clamp(0.5 - d / max(PIXEL_SIZE, 0.001), 0.0, 1.0);
    if (coverage <= 0.0) discard;

    vec3 base = COLOR.rgb * (1.05 - 0.2 * (p.y / boxSize.y));
    if (HOVERED != 0) base = mix(base, vec3(1.0), 0.15);
    float handle = float(HANDLE_WIDTH);
    if (handle > 0.0) {
        bool left = p.x < handle;
        bool right = p.x > SIZE.x - handle;
        if (left || right) {
            bool lit = (left && HANDLE_HOVERED_LEFT != 0) || (right && HANDLE_HOVERED_RIGHT != 0);
            base = lit ? mix(base, vec3(1.0), 0.45) : base * 0.7;
        }
    }
    float edge = -d;
    if (SELECTED != 0 && edge < 2.0 * PIXEL_SIZE + 1.0) base = vec3(1.0);
    else if (edge < PIXEL_SIZE) base *= 0.55;
    fragColor = vec4(base, COLOR.a * coverage);
}
