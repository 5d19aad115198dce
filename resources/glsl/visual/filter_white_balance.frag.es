#version 300 es
precision highp float;
precision highp int;
// Video filter: each channel scaled by WHITE_BALANCE.
in vec2 uv;
uniform sampler2D tex;
uniform vec3 WHITE_BALANCE;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    fragColor = vec4(clamp(c.rgb * WHITE_BALANCE, 0.0, 1.0), c.a);
}
