#version 300 es
precision highp float;
precision highp int;
// COLOR with the single-channel atlas coverage as opacity; the glyph colour (white unless a
// colour mark set it) multiplies it.
in vec2 uv;
flat in vec3 glyphColor;
uniform sampler2D tex;
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    float coverage = texture(tex, uv).r;
    fragColor = vec4(COLOR.rgb * glyphColor, COLOR.a * coverage);
}
