#version 300 es
precision highp float;
precision highp int;
// A colour strip: COLOR (its alpha is the strip's opacity) over the strip's rectangle.
in vec2 uv;
uniform vec4 COLOR;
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
    fragColor = vec4(COLOR.rgb, COLOR.a * transitionVisibility(uv));
}
