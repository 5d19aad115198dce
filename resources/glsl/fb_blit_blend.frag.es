#version 300 es
precision highp float;
precision highp int;
// A framebuffer texture with its alpha, for blending over the target.
in vec2 uv;
uniform sampler2D tex;
out vec4 fragColor;

void main() {
    fragColor = texture(tex, uv);
}
