#version 300 es
precision highp float;
precision highp int;
// Video filter: BRIGHTNESS added to every channel (-1 to 1).
in vec2 uv;
uniform sampler2D tex;
uniform float BRIGHTNESS;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    fragColor = vec4(clamp(c.rgb + BRIGHTNESS, 0.0, 1.0), c.a);
}
