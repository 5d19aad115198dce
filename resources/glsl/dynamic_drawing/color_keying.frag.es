#version 300 es
precision highp float;
precision highp int;
// The colour keying mask: 1 where the frame on unit 0 shows one of the enabled key colours (the
// pitch), 0 elsewhere (players). BLUR_INTENSITY widens the sample, SMOOTHNESS softens the edge.
in vec2 uv;
uniform sampler2D tex;
uniform float BLUR_INTENSITY;
uniform float SMOOTHNESS;

struct Key {
    int enabled;
    vec3 rgb;
    float threshold;
};
uniform Key KEYS[3];
out vec4 fragColor;

void main() {
    vec2 px = BLUR_INTENSITY / vec2(textureSize(tex, 0));
    vec3 c = (texture(tex, uv).rgb * 4.0 + texture(tex, uv + vec2(px.x, 0.0)).rgb +
              texture(tex, uv - vec2(px.x, 0.0)).rgb + texture(tex, uv + vec2(0.0, px.y)).rgb +
              texture(tex, uv - vec2(0.0, px.y)).rgb) / 8.0;
    float keyed = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (KEYS[i].enabled == 0) continue;
        float d = distance(c, KEYS[i].rgb);
        keyed = max(keyed, 1.0 - smoothstep(KEYS[i].threshold, KEYS[i].threshold + SMOOTHNESS + 0.001, d));
    }
    fragColor = vec4(vec3(keyed), 1.0);
}
