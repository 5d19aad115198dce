#version 300 es
precision highp float;
precision highp int;
// The splash logo: the program icon over a soft animated glow in the accent colour.
// Logo units: x from 0 to ASPECT, y from 0 at the top to 1. The output is straight (not
// premultiplied) alpha; the glow fades out before the edges, so the picture sits on any panel.
in vec2 uv;
uniform sampler2D tex;
uniform float ASPECT;
// 1 at the start of the zoom-in, 0 once it is over.
uniform float ZOOM;
// Advances 0.96 per second; wraps at 1800.
uniform float TIME;
// The lean toward the mouse, about +-0.1 across and +-0.07 down.
uniform vec2 MOUSE_SHIFT;
out vec4 fragColor;

const vec3 ACCENT = vec3(1.0, 0.76, 0.10);
// The icon's side as a fraction of the picture's height.
const float ICON_SIZE = 0.58;

void main() {
    vec2 p = vec2(uv.x * ASPECT, uv.y);
    vec2 d = p - vec2(0.5 * ASPECT, 0.5);
    float appear = 1.0 - ZOOM;

    // Background, moving a little against the lean as if it lay further back: a warm light
    // behind the icon that breathes slowly, crossed by faint rays that turn.
    vec2 b = d + MOUSE_SHIFT * 0.3;
    float r = length(b);
    float angle = atan(b.y, b.x);
    float glow = exp(-r * r * 8.0) * (0.85 + 0.15 * sin(TIME * 1.1));
    float rays = pow(0.5 + 0.5 * sin(angle * 8.0 + TIME * 0.2), 3.0);
    rays *= smoothstep(0.75, 0.25, r) * smoothstep(0.15, 0.3, r);
    float edge = smoothstep(0.0, 0.12, min(min(p.x, ASPECT - p.x), min(p.y, 1.0 - p.y)));
    float backAlpha = clamp(glow * 0.4 + rays * 0.07, 0.0, 1.0) * edge * appear;
    vec3 backColour = mix(ACCENT, vec3(1.0, 0.95, 0.85), 0.3 + 0.3 * glow);

    // The icon grows into place during the zoom-in and leans toward the mouse: the side the
    // mouse is on comes nearer (drawn larger) in a cheap perspective.
    float size = ICON_SIZE * (1.0 - 0.65 * ZOOM);
    vec2 q = (d - MOUSE_SHIFT * 0.4) / size;
    q /= 1.0 + dot(q, MOUSE_SHIFT) * 1.2;
    vec2 iconUv = q + 0.5;
    float inside = step(abs(q.x), 0.5) * step(abs(q.y), 0.5);
    vec4 icon = texture(tex, iconUv) * inside;
    icon.a *= appear;

    // A soft shadow below the icon, and a sheen that sweeps over it every few seconds.
    vec2 shadowUv = iconUv - vec2(0.0, 0.06) - MOUSE_SHIFT * 0.3;
    float shadowInside = step(abs(shadowUv.x - 0.5), 0.5) * step(abs(shadowUv.y - 0.5), 0.5);
    float shadow = texture(tex, shadowUv, 3.0).a * shadowInside * 0.45 * appear;
    float sweep = fract(TIME * 0.1) * 5.0 - 2.5;
    icon.rgb += vec3(0.35 * exp(-pow((q.x + q.y - sweep) * 6.0, 2.0)));

    // Shadow over the background, then the icon over both.
    float a1 = shadow + backAlpha * (1.0 - shadow);
    vec3 c1 = a1 > 0.0 ? (backColour * backAlpha * (1.0 - shadow)) / a1 : vec3(0.0);
    float a = icon.a + a1 * (1.0 - icon.a);
    vec3 c = a > 0.0 ? (min(icon.rgb, vec3(1.0)) * icon.a + c1 * a1 * (1.0 - icon.a)) / a : vec3(0.0);
    fragColor = vec4(c, a);
}
