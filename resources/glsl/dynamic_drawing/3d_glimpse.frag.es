#version 300 es
precision highp float;
precision highp int;
// A look cone on the ground: uv.x across the cone (0 to 1), uv.y from the apex outwards. Waves run
// outwards with TIME when WAVES_ENABLED is 1; SOLID 1 fills evenly.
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
uniform float ANGLE_MUL;
uniform vec4 COLOR;
uniform float TIME;
uniform int WAVES_ENABLED;
uniform int SOLID;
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
    float across = abs(uv.x - 0.5) * 2.0 * max(ANGLE_MUL, 0.001);
    float edge = 1.0 - smoothstep(0.9, 1.0, across);
    float alpha = SOLID == 1 ? 1.0 : (1.0 - uv.y) * 0.8 + 0.2;
    if (WAVES_ENABLED == 1) alpha *= 0.7 + 0.3 * sin((uv.y - TIME) * 25.0);
    fragColor = vec4(COLOR.rgb * lightFactor(), COLOR.a * alpha * edge);
}
