#version 300 es
precision highp float;
precision highp int;
// Drops what the texture on unit 0 leaves transparent.
in vec2 uv;
uniform sampler2D tex;

out vec4 fragColor;

void main() {
    if (texture(tex, uv).a < 0.5) discard;
    fragColor = vec4(vec3(gl_FragCoord.z), 1.0);
}
