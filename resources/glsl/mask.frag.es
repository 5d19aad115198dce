#version 300 es
precision highp float;
precision highp int;
// COLOR with the red channel of the texture on unit 0 as opacity.
in vec2 uv;
uniform sampler2D tex;
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    fragColor = vec4(COLOR.rgb, COLOR.a * texture(tex, uv).r);
}
