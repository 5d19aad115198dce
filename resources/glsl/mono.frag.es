#version 300 es
precision highp float;
precision highp int;
// One colour over the whole quad (the one-colour passes of the 3D view).
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    fragColor = COLOR;
}
