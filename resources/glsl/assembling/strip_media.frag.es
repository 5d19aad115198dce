#version 300 es
precision highp float;
precision highp int;
// A media strip: its picture (tex_solid, unit 0) at the strip's OPACITY.
in vec2 uv;
uniform sampler2D tex_solid;
uniform float OPACITY;
out vec4 fragColor;
// How far the strip is hidden: TRANSITION_TIME from 0 (shown) to 1 (hidden), as a fade
// (TRANSITION_TYPE 2) or shaped by the grey levels of tex_transition (1): brighter parts of the
// mask appear first and leave last. 0: no transition.
uniform float TRANSITION_TIME;
uniform int TRANSITION_TYPE;
uniform sampler2D tex_transition;

float transitionVisibility(vec2 at) {
    if (TRANSITION_TYPE == 2) return 1.0 - TRANSITION_TIME;
    if (TRANSITION_TYPE == 1) {
        const float edge = 0.05;
        float threshold = TRANSITION_TIME * (1.0 + edge);
        return smoothstep(threshold - edge, threshold, texture(tex_transition, at).r);
    }
    return 1.0;
}

void main() {
    vec4 picture = texture(tex_solid, uv);
    fragColor = vec4(picture.rgb, picture.a * OPACITY * transitionVisibility(uv));
}
