#version 300 es
precision highp float;
precision highp int;
// Dark wood with rings along its grain.
in vec2 uv;
in vec3 worldPosition;
in vec3 worldNormal;
out vec4 fragColor;

void main() {
    float grain = sin((uv.y * 60.0 + sin(uv.x * 9.0) * 2.0) * 3.14159) * 0.5 + 0.5;
    vec3 wood = mix(vec3(0.36, 0.22, 0.12), vec3(0.50, 0.32, 0.18), grain);
    fragColor = vec4(wood, 1.0);
}
