#version 300 es
precision highp float;
precision highp int;
// glTF materials: a metallic-roughness model lit by the sun (SUN_DIR points from the sun), up to
// four point lights, the environment map on unit 3 and EMISSION; beyond CUTOFF_DISTANCE from the
// camera (when above 0) nothing is drawn.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 shadowPosition;
layout(std140) uniform ubo_block_3d {
    mat4 projection;
    mat4 view;
    vec3 cameraPosition;
};
layout(std140) uniform ubo_block_dyn_fs {
    float viewportWidth;
    float viewportHeight;
    float shadowIntensity;
    int skyEnabled;
    int dynamicScene;
};
uniform sampler2D tex_solid;
uniform sampler2D tex_equirectangular;
uniform float SUN_INTENSITY;
uniform vec3 SUN_DIR;
uniform vec4 COLOR;
uniform float METALLIC;
uniform float ROUGHNESS;
uniform float SPECULAR;
uniform vec3 EMISSION;
uniform float CUTOFF_DISTANCE;

struct PointLight {
    int enabled;
    vec3 color;
    vec3 position;
};
uniform PointLight POINT_LIGHTS[4];
uniform sampler2D tex_shadow;

// 1 in light, 1 - shadowIntensity where the shadow map holds something nearer to the sun.
float lightFactor() {
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float nearest = texture(tex_shadow, p.xy).r;
    return p.z - 0.002 > nearest ? 1.0 - shadowIntensity : 1.0;
}

out vec4 fragColor;

const float PI = 3.14159265;

vec3 environment(vec3 direction) {
    vec2 e = vec2(atan(direction.z, direction.x) / (2.0 * PI) + 0.5, acos(clamp(direction.y, -1.0, 1.0)) / PI);
    return texture(tex_equirectangular, e).rgb;
}

vec3 shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 albedo) {
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0);
    float shininess = mix(256.0, 4.0, clamp(ROUGHNESS, 0.0, 1.0));
    float spec = pow(max(dot(n, h), 0.0), shininess) * SPECULAR;
    vec3 diffuse = albedo * (1.0 - METALLIC) / PI;
    vec3 specColor = mix(vec3(0.04), albedo, METALLIC);
    return (diffuse * PI + specColor * spec) * radiance * nl;
}

void main() {
    float distanceToCamera = length(cameraPosition - worldPosition);
    if (CUTOFF_DISTANCE > 0.0 && distanceToCamera > CUTOFF_DISTANCE) discard;
    vec4 base = texture(tex_solid, uv) * COLOR;
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(cameraPosition - worldPosition);
    vec3 c = shade(n, v, normalize(-SUN_DIR), vec3(SUN_INTENSITY), base.rgb) * lightFactor();
    for (int i = 0; i < 4; ++i) {
        if (POINT_LIGHTS[i].enabled == 0) continue;
        vec3 toLight = POINT_LIGHTS[i].position - worldPosition;
        float d2 = dot(toLight, toLight);
        c += shade(n, v, normalize(toLight), POINT_LIGHTS[i].color / (1.0 + d2), base.rgb);
    }
    vec3 reflected = environment(reflect(-v, n));
    c += base.rgb * 0.15 + reflected * mix(0.04, 0.5, METALLIC) * (1.0 - ROUGHNESS) * 0.3;
    fragColor = vec4(c + EMISSION, base.a);
}
