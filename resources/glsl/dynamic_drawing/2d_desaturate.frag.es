#version 300 es
precision highp float;
precision highp int;
// The picture on unit 0 in grey, tinted by COLOR (the magnifier's background).
in vec2 uv;
uniform sampler2D tex;
uniform vec4 COLOR;
out vec4 fragColor;

void main() {
    vec4 c = texture(tex, uv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(grey), c.a) * COLOR;
}
