#version 300 es
precision highp float;
precision highp int;
// A splash on the ground: a disc whose rim rises with CUTOFF (0 full disc, 1 gone).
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
uniform float CUTOFF;
uniform vec4 COLOR;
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
    float r = length(uv - 0.5) * 2.0;
    float ring = smoothstep(CUTOFF - 0.05, CUTOFF, r) * (1.0 - smoothstep(0.95, 1.0, r));
    fragColor = vec4(COLOR.rgb * lightFactor(), COLOR.a * ring * maskFactor());
}
