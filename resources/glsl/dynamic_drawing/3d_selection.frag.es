#version 300 es
precision highp float;
precision highp int;
// The selection outline of a 3D object: dashes running with PHASE; HOVER_MODE 1 draws it fainter.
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
uniform vec4 COLOR;
uniform float PHASE;
uniform int HOVER_MODE;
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
    float dash = step(0.5, fract((uv.x + uv.y) * 8.0 + PHASE));
    float alpha = COLOR.a * (HOVER_MODE == 1 ? 0.5 : 1.0) * (0.5 + 0.5 * dash);
    fragColor = vec4(COLOR.rgb * lightFactor(), alpha);
}
