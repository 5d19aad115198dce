#version 300 es
precision highp float;
precision highp int;
// The billboard object's panel: a vertical gradient from GRADIENT_1 (top) to GRADIENT_2 (bottom)
// with rounded corners. PARAMS: corner radius (fraction of the height), opacity, aspect (w / h).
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
uniform vec3 GRADIENT_1;
uniform vec3 GRADIENT_2;
uniform vec3 PARAMS;
uniform sampler2D tex_shadow;

// 1 in light, 1 - shadowIntensity where the shadow map holds something nearer to the sun.
float lightFactor() {
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float nearest = texture(tex_shadow, p.xy).r;
    return p.z - 0.002 > nearest ? 1.0 - shadowIntensity : 1.0;
}

out vec4 fragColor;

void main() {
    float aspect = max(PARAMS.z, 0.001);
    vec2 p = vec2(uv.x * aspect, uv.y);
    vec2 inner = clamp(p, vec2(PARAMS.x), vec2(aspect - PARAMS.x, 1.0 - PARAMS.x));
    float outside = length(p - inner) - PARAMS.x;
    float alpha = PARAMS.y * (1.0 - smoothstep(-0.01, 0.0, outside));
    vec3 c = mix(GRADIENT_2, GRADIENT_1, uv.y);
    fragColor = vec4(c * lightFactor(), alpha);
}
