#version 300 es
precision highp float;
precision highp int;
// Second pass of the selection border: the border of the first pass at OPACITY.
in vec2 uv;
uniform sampler2D tex;
uniform float OPACITY;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    fragColor = vec4(c.rgb, c.a * OPACITY);
}
