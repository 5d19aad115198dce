#version 300 es
precision highp float;
precision highp int;
// Polygon fill: the pattern texture repeated FILL_FREQUENCY times a metre, in COLOR_FILL, shadowed
// when WITH_SHADOW is 1, hidden over players.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 shadowPosition;
layout(std140) uniform ubo_block_dyn_fs {
    float viewportWidth;
    float viewportHeight;
    float shadowIntensity;
    int skyEnabled;
    int dynamicScene;
};
uniform sampler2D tex_solid;
uniform vec4 COLOR_FILL;
uniform float FILL_FREQUENCY;
uniform int WITH_SHADOW;
uniform sampler2D tex_shadow;

// 1 in light, 1 - shadowIntensity where the shadow map holds something nearer to the sun.
float lightFactor() {
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float nearest = texture(tex_shadow, p.xy).r;
    return p.z - 0.002 > nearest ? 1.0 - shadowIntensity : 1.0;
}
uniform sampler2D tex_mask;

// The colour keying mask under this pixel: 1 where ground drawings show, 0 over players.
float maskFactor() {
    vec2 size = vec2(viewportWidth, viewportHeight);
    if (size.x <= 0.0 || size.y <= 0.0) return texture(tex_mask, vec2(0.5)).r;
    return texture(tex_mask, gl_FragCoord.xy / size).r;
}

out vec4 fragColor;

void main() {
    float pattern = texture(tex_solid, uv * FILL_FREQUENCY).a;
    float light = WITH_SHADOW == 1 ? lightFactor() : 1.0;
    fragColor = vec4(COLOR_FILL.rgb * light, COLOR_FILL.a * pattern * maskFactor());
}
