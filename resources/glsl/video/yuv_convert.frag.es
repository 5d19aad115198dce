#version 300 es
precision highp float;
precision highp int;
// Planar YUV to RGB. The Y, U and V planes are uploaded at their stride width: x_multiplier is
// the part of each luma row that holds picture. In hdr_mode every sample is a 16-bit little-endian
// value of 10 significant bits spread over two 8-bit channels (red low byte, green high byte).
// fix_color_range expands the limited (studio) range; grayscale shows luma alone. The matrix is
// BT.601, as the CPU conversion (swscale) uses by default, so that both paths agree.
in vec2 uv;

uniform sampler2D channel_y;
uniform sampler2D channel_u;
uniform sampler2D channel_v;
uniform float x_multiplier;
uniform int hdr_mode;
uniform int fix_color_range;
uniform int deinterlace;
uniform int grayscale;

out vec4 fragColor;

float sampleAt(sampler2D plane, vec2 at) {
    vec4 texel = texture(plane, at);
    if (hdr_mode != 0) return (texel.r * 255.0 + texel.g * 65280.0) / 1023.0;
    return texel.r;
}

// Both fields of an interlaced picture blended: the row and the one below it.
float sampleRows(sampler2D plane, vec2 at) {
    float value = sampleAt(plane, at);
    if (deinterlace == 0) return value;
    float rowHeight = 1.0 / float(textureSize(plane, 0).y);
    return 0.5 * (value + sampleAt(plane, at + vec2(0.0, rowHeight)));
}

void main() {
    vec2 lumaAt = vec2(uv.x * x_multiplier, uv.y);
    // The chroma rows may be padded differently from the luma rows: the picture part of a chroma
    // row follows from the luma picture width and the horizontal subsampling, which shows as a
    // narrower chroma texture.
    float lumaTexels = float(textureSize(channel_y, 0).x);
    float chromaTexels = float(textureSize(channel_u, 0).x);
    float subsampling = chromaTexels < lumaTexels ? 0.5 : 1.0;
    float chromaPart = min(1.0, x_multiplier * lumaTexels * subsampling / chromaTexels);
    vec2 chromaAt = vec2(uv.x * chromaPart, uv.y);

    float y = sampleRows(channel_y, lumaAt);
    float u = sampleRows(channel_u, chromaAt) - 0.5;
    float v = sampleRows(channel_v, chromaAt) - 0.5;
    if (fix_color_range != 0) {
        y = (y - 16.0 / 255.0) * (255.0 / 219.0);
        u = u * (255.0 / 224.0);
        v = v * (255.0 / 224.0);
    }
    if (grayscale != 0) {
        fragColor = vec4(vec3(clamp(y, 0.0, 1.0)), 1.0);
        return;
    }
    vec3 rgb = vec3(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u);
    fragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
