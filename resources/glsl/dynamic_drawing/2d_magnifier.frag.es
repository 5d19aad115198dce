#version 300 es
precision highp float;
precision highp int;
// The magnifier's lens over the picture on unit 0: SOURCE_XYWH is the magnified part; ZOOM_MODE 1
// zooms twice as deep; FISHEYE_EFFECT 1 bends it towards the rim; SHAPE 0 circle, 1 rectangle;
// FADE 0 to 1 its appearance.
in vec2 uv;
uniform sampler2D tex_solid;
uniform vec4 SOURCE_XYWH;
uniform float FADE;
uniform int ZOOM_MODE;
uniform int FISHEYE_EFFECT;
uniform int SHAPE;
out vec4 fragColor;

void main() {
    vec2 d = uv - 0.5;
    float r = length(d) * 2.0;
    if (SHAPE == 0 && r > 1.0) discard;
    vec2 p = d;
    if (FISHEYE_EFFECT == 1) p *= mix(0.6, 1.0, r * r);
    if (ZOOM_MODE == 1) p *= 0.5;
    vec2 source = SOURCE_XYWH.xy + (p + 0.5) * SOURCE_XYWH.zw;
    vec4 c = texture(tex_solid, source);
    float rim = SHAPE == 0 ? smoothstep(0.94, 0.97, r) : 0.0;
    fragColor = vec4(mix(c.rgb, vec3(1.0), rim), c.a * FADE);
}
