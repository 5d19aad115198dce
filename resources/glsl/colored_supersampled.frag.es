#version 300 es
precision highp float;
precision highp int;
// The texture on unit 0 tinted by COLOR, averaged over four taps on a rotated grid so that
// strongly minified textures do not shimmer. FACTOR scales the tap distance in texels (0: one tap).
in vec2 uv;
uniform sampler2D tex;
uniform vec4 COLOR;
uniform float FACTOR;
out vec4 fragColor;

void main() {
    vec2 texel = FACTOR / vec2(textureSize(tex, 0));
    vec4 sum = texture(tex, uv + texel * vec2(-0.125, -0.375));
    sum += texture(tex, uv + texel * vec2(0.375, -0.125));
    sum += texture(tex, uv + texel * vec2(0.125, 0.375));
    sum += texture(tex, uv + texel * vec2(-0.375, 0.125));
    fragColor = sum * 0.25 * COLOR;
}
