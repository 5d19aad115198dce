#version 300 es
precision highp float;
precision highp int;
// Casts only the part of the stroke between FADE_OUT and FADE_IN.
in float strokeParameter;
uniform float FADE_IN;
uniform float FADE_OUT;

out vec4 fragColor;

void main() {
    if (strokeParameter > FADE_IN || strokeParameter < FADE_OUT) discard;
    fragColor = vec4(vec3(gl_FragCoord.z), 1.0);
}
