#version 300 es
precision highp float;
precision highp int;
// A spotlight: everything but a disc of SIZE (fraction of the height) at SPOT_POSITION darkened to
// COLOR at INTENSITY; ASPECT_RATIO is the width of the picture over its height.
in vec2 uv;
uniform float ASPECT_RATIO;
uniform vec3 COLOR;
uniform float INTENSITY;
uniform vec2 SPOT_POSITION;
uniform float SIZE;
out vec4 fragColor;

void main() {
    vec2 d = (uv - SPOT_POSITION) * vec2(ASPECT_RATIO, 1.0);
    float outside = smoothstep(SIZE * 0.9, SIZE, length(d));
    fragColor = vec4(COLOR, outside * INTENSITY);
}
