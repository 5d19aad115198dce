#version 300 es
precision highp float;
precision highp int;
// Video filter: pixels near COLOR_KEY become transparent; THRESHOLD is the distance keyed out,
// SMOOTHNESS the soft band beyond it.
in vec2 uv;
uniform sampler2D tex;
uniform vec3 COLOR_KEY;
uniform float THRESHOLD;
uniform float SMOOTHNESS;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    float d = distance(c.rgb, COLOR_KEY);
    fragColor = vec4(c.rgb, c.a * smoothstep(THRESHOLD, THRESHOLD + SMOOTHNESS + 0.001, d));
}
