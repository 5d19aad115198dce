#version 300 es
precision highp float;
precision highp int;
// A framebuffer texture copied opaque.
in vec2 uv;
uniform sampler2D tex;
out vec4 fragColor;

void main() {
    fragColor = vec4(texture(tex, uv).rgb, 1.0);
}
