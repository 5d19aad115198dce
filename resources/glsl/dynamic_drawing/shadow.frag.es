#version 300 es
precision highp float;
precision highp int;
// Depth only; the grey value helps when the pass is looked at in colour.
out vec4 fragColor;

void main() {
    fragColor = vec4(vec3(gl_FragCoord.z), 1.0);
}
