#version 300 es
precision highp float;
precision highp int;
// The ghost of a player: the part of the frame inside the raw mask (unit 3), cut from SOURCE_XYWH
// of the frame on unit 0, over the inpainted background (unit 5) where the dilated mask (unit 4)
// covers. TARGET_MODE 1 fills the ghost with SOURCE_COLOR; GHOST_SHOWN 0 shows the background only.
in vec2 uv;
uniform sampler2D tex_solid;
uniform sampler2D tex_ghost_mask_raw;
uniform sampler2D tex_ghost_mask_dilated;
uniform sampler2D tex_ghost_inpaint;
uniform vec4 SOURCE_XYWH;
uniform int TARGET_MODE;
uniform vec4 SOURCE_COLOR;
uniform int GHOST_SHOWN;
uniform float ALPHA;
out vec4 fragColor;

void main() {
    vec2 source = SOURCE_XYWH.xy + uv * SOURCE_XYWH.zw;
    float raw = texture(tex_ghost_mask_raw, uv).r;
    float dilated = texture(tex_ghost_mask_dilated, uv).r;
    vec4 background = texture(tex_ghost_inpaint, uv);
    vec4 ghost = TARGET_MODE == 1 ? SOURCE_COLOR : texture(tex_solid, source);
    float shown = GHOST_SHOWN == 1 ? raw : 0.0;
    vec4 c = mix(background, ghost, shown);
    fragColor = vec4(c.rgb, max(dilated, shown) * ALPHA);
}
