#version 300 es
precision highp float;
precision highp int;
// The interpolated vertex colour.
in vec4 vertexColor;
out vec4 fragColor;

void main() {
    fragColor = vertexColor;
}
