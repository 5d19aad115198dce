#version 300 es
precision highp float;
precision highp int;
// First pass of the selection border: the coverage of the selected objects (alpha of unit 0),
// widened by a few pixels.
in vec2 uv;
uniform sampler2D tex;
out vec4 fragColor;

void main() {
    vec2 px = 1.0 / vec2(textureSize(tex, 0));
    float a = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x) a = max(a, texture(tex, uv + vec2(x, y) * px).a);
    float inside = texture(tex, uv).a;
    fragColor = vec4(1.0, 1.0, 1.0, a * (1.0 - inside));
}
