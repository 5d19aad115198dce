#version 300 es
precision highp float;
precision highp int;
// An ice rink: bluish white with faint scratches, the lines of the texture on unit 0 in red and
// blue as they come.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
uniform sampler2D tex;
out vec4 fragColor;

void main() {
    float scratch = fract(sin(dot(floor(uv * vec2(300.0, 40.0)), vec2(12.9898, 78.233))) * 43758.5453);
    vec3 ice = vec3(0.90, 0.95, 1.0) - 0.04 * step(0.97, scratch);
    vec4 lines = texture(tex, uv);
    fragColor = vec4(mix(ice, lines.rgb, lines.a), 1.0);
}
