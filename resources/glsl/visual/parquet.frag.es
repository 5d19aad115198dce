#version 300 es
precision highp float;
precision highp int;
// Parquet: staggered light wooden boards.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
out vec4 fragColor;

void main() {
    vec2 p = uv * vec2(40.0, 8.0);
    float row = floor(p.y);
    float board = floor(p.x + row * 0.37);
    float tone = fract(sin(board * 12.9898 + row * 78.233) * 43758.5453);
    vec3 wood = mix(vec3(0.78, 0.58, 0.36), vec3(0.88, 0.70, 0.46), tone);
    float seam = step(0.96, fract(p.y)) + step(0.985, fract(p.x + row * 0.37));
    fragColor = vec4(wood * (1.0 - 0.25 * min(seam, 1.0)), 1.0);
}
