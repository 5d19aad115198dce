#version 300 es
precision highp float;
precision highp int;
// Depth of the masked pixels only: where the keying mask hides drawings and the texture covers.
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
uniform sampler2D tex_mask;

// The colour keying mask under this pixel: 1 where ground drawings show, 0 over players.
float maskFactor() {
    vec2 size = vec2(viewportWidth, viewportHeight);
    if (size.x <= 0.0 || size.y <= 0.0) return texture(tex_mask, vec2(0.5)).r;
    return texture(tex_mask, gl_FragCoord.xy / size).r;
}

out vec4 fragColor;

void main() {
    float cover = texture(tex_solid, uv).a * (1.0 - maskFactor());
    if (cover < 0.5) discard;
    fragColor = vec4(vec3(cover), 1.0);
}
