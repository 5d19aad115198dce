#version 300 es
precision highp float;
precision highp int;
// Video filter: contrast around mid grey, CONTRAST 1 unchanged.
in vec2 uv;
uniform sampler2D tex;
uniform float CONTRAST;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    fragColor = vec4(clamp((c.rgb - 0.5) * CONTRAST + 0.5, 0.0, 1.0), c.a);
}
