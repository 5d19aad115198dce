#version 300 es
precision highp float;
precision highp int;
// One colour.
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    fragColor = COLOR;
}
