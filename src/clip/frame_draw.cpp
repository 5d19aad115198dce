// Drawing frames with the GPU: planar YUV through the conversion shader, packed RGB(A) through
// the renderer's textured program, and gray read-backs for the analysis code.

#include "clip/frame_draw.h"

#include <cstring>
#include <numbers>
#include <vector>

#include "clip/frame.h"
#include "util/math/mat4.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"

namespace clip {

namespace {

// The renderer's unit quad maps texture row 0 to y = 0. Turned upside down the picture's first
// row lands at the top of the projection (y = 1), so the bounds below read as the picture's
// own: top 1 shows it upright in a target, top 0 gives rows top first on a read-back.
const Mat4& quadUpsideDown() {
    static const Mat4 flip = Mat4::translateScale({0, 1}, {1, -1});
    return flip;
}

// A quarter turn about the quad's centre, counter-clockwise: the display matrix's angle is
// counter-clockwise (the picture's top goes to the left).
Mat4 quarterTurn() {
    Mat4 model = Mat4::translation({0.5f, 0.5f});
    Mat4::rotateZ(model, std::numbers::pi_v<float> / 2);
    Mat4::translate(model, Vec2f{-0.5f, -0.5f});
    return model;
}

Mat4 frameMatrix(const FrameDrawJob& job, int rotation) {
    Mat4 projection;
    if (rotation == 2) {
        // Both axes reversed: half a turn.
        projection = job.flip ? Mat4::ortho(job.right, job.left, job.bottom, job.top)
                              : Mat4::ortho(job.right, job.left, job.top, job.bottom);
    } else {
        projection = job.flip ? Mat4::ortho(job.left, job.right, job.top, job.bottom)
                              : Mat4::ortho(job.left, job.right, job.bottom, job.top);
    }
    const Mat4 model = rotation == 1 ? quarterTurn() : Mat4::identity();
    return Mat4::multiply(Mat4::multiply(projection, model), quadUpsideDown());
}

// One plane at its stride width: a row of 16-bit samples is stride / 2 texels of two channels,
// which must not be blended byte by byte, hence nearest sampling for them.
void uploadPlane(Texture& texture, Renderer& renderer, const FramePlane& plane, bool highBitDepth) {
    const i32 filter = highBitDepth ? TextureFilter::Nearest : TextureFilter::Linear;
    texture.id(renderer, filter, 0);
    const int channels = highBitDepth ? 2 : 1;
    const u32 texels = static_cast<u32>(plane.stride / channels);
    texture.upload(plane.data, texels, static_cast<u32>(plane.rows),
                   highBitDepth ? TextureFormat::RG8 : TextureFormat::R8, UploadOptions{.unpackAlignment = 1});
    Texture::setFilter(filter);
}

// Packed pixels as they are (no reordering of BGR or ARGB); rows padded past the picture are
// packed tight first, since the texture takes rows of exactly width pixels.
void uploadPacked(Texture& texture, Renderer& renderer, const Frame& frame) {
    const bool four = frame.kind == FrameKind::packed4;
    const std::vector<u8>& pixels = four ? frame.packed4 : frame.packed3;
    if (pixels.empty()) return;
    const int bytesPerPixel = four ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * bytesPerPixel;
    const std::size_t stride = frame.lumaStride > 0 ? static_cast<std::size_t>(frame.lumaStride) : rowBytes;
    if (stride < rowBytes || pixels.size() < stride * static_cast<std::size_t>(frame.height - 1) + rowBytes) return;
    texture.id(renderer, TextureFilter::Linear, 0);
    const u8* data = pixels.data();
    std::vector<u8> tight;
    if (stride != rowBytes) {
        tight.resize(rowBytes * frame.height);
        for (int row = 0; row < frame.height; ++row) {
            std::memcpy(tight.data() + row * rowBytes, pixels.data() + row * stride, rowBytes);
        }
        data = tight.data();
    }
    texture.upload(data, static_cast<u32>(frame.width), static_cast<u32>(frame.height),
                   four ? TextureFormat::RGBA8 : TextureFormat::RGB8, UploadOptions{.unpackAlignment = 1});
}

}  // namespace

bool YuvShader::create(Renderer& renderer) {
    UniformBuffer* const blocks[] = {renderer.uniformBuffer2d.get()};
    if (!program.load(renderer, "glsl/video/yuv_convert.vert", "glsl/video/yuv_convert.frag", blocks)) return false;
    channelY = program.uniformLocation("channel_y");
    channelU = program.uniformLocation("channel_u");
    channelV = program.uniformLocation("channel_v");
    xMultiplier = program.uniformLocation("x_multiplier");
    hdrMode = program.uniformLocation("hdr_mode");
    fixColorRange = program.uniformLocation("fix_color_range");
    deinterlace = program.uniformLocation("deinterlace");
    grayscale = program.uniformLocation("grayscale");
    program.use();
    program.setUniformInt(channelY, 0);
    program.setUniformInt(channelU, 1);
    program.setUniformInt(channelV, 2);
    return true;
}

bool drawFrame(const FrameDrawJob& job) {
    const Frame& frame = *job.frame;
    Renderer& renderer = *job.renderer;
    FrameTextures& textures = *job.textures;
    const bool planar = frame.kind == FrameKind::planarYuv;
    if (frame.kind == FrameKind::none) return false;
    if (planar && (!job.shader || !job.shader->isReady())) return false;

    if (job.changed) {
        if (planar) {
            if (Optional<std::array<FramePlane, 3>> planes = frame.planes()) {
                uploadPlane(textures.y, renderer, (*planes)[0], frame.highBitDepth);
                uploadPlane(textures.u, renderer, (*planes)[1], frame.highBitDepth);
                uploadPlane(textures.v, renderer, (*planes)[2], frame.highBitDepth);
            }
        } else {
            uploadPacked(textures.packed, renderer, frame);
        }
    }
    // Nothing was ever uploaded: there is no picture to show.
    if (planar ? !(textures.y.isUploaded() && textures.u.isUploaded() && textures.v.isUploaded())
               : !textures.packed.isUploaded()) {
        return false;
    }

    StateGuard bound = renderer.pushFramebuffer(job.target);
    const Mat4 matrix = frameMatrix(job, frame.rotation);
    renderer.pushMatrix(matrix);
    if (planar) {
        const YuvShader& shader = *job.shader;
        textures.y.bind(0);
        textures.u.bind(1);
        textures.v.bind(2);
        shader.program.use();
        float multiplier = static_cast<float>(frame.width) / static_cast<float>(frame.lumaStride);
        if (frame.highBitDepth) multiplier *= 2.0f;
        shader.program.setUniformFloat(shader.xMultiplier, multiplier);
        shader.program.setUniformInt(shader.hdrMode, frame.highBitDepth ? 1 : 0);
        shader.program.setUniformInt(shader.fixColorRange, frame.limitedRange ? 1 : 0);
        shader.program.setUniformInt(shader.deinterlace, frame.interlaced ? 1 : 0);
        shader.program.setUniformInt(shader.grayscale, job.grayscale ? 1 : 0);
        renderer.drawQuadWithProgram(shader.program, {0, 0}, {1, 1});
        // The samplers of units 1 and 2 stay bound; the renderer's own drawing uses unit 0.
        renderer.activeTexture(0);
    } else {
        renderer.drawTextureMatrix(textures.packed, Mat4::identity());
    }
    renderer.popMatrix();
    return true;
}

FrameRenderTarget::FrameRenderTarget(Renderer& renderer)
    : renderer_(&renderer), framebuffer_(std::make_unique<Framebuffer>(renderer)) {}

FrameRenderTarget::~FrameRenderTarget() = default;

Image renderFrameToGrayImage(FrameRenderTarget& target, const GrayImageRequest& request) {
    if (!request.frame) return {};
    const ClipSize size = request.size ? *request.size : request.frame->displaySize();
    Framebuffer& framebuffer = target.framebuffer();
    framebuffer.resize({size.width, size.height}, FramebufferFormat::Red, TextureFilter::Linear, false, false);
    if (!framebuffer.isCreated() || framebuffer.width() != size.width || framebuffer.height() != size.height) return {};
    Renderer& renderer = target.renderer();
    StateGuard bound = renderer.pushFramebuffer(&framebuffer);
    StateGuard viewport = renderer.pushViewport(0, 0, static_cast<i32>(size.width), static_cast<i32>(size.height));

    FrameDrawJob job;
    job.renderer = &renderer;
    job.shader = request.shader;
    job.textures = &target.textures();
    job.frame = request.frame.get();
    job.target = &framebuffer;
    job.changed = true;
    job.grayscale = true;
    job.top = 0;
    job.bottom = 1;
    job.flip = request.flip;
    if (!drawFrame(job)) return {};

    Image image;
    const FramebufferReadback read = framebuffer.readPixelsRed(image.pixels, false);
    image.format = Pixel::Gray8;
    image.width = static_cast<i32>(read.width);
    image.height = static_cast<i32>(read.height);
    image.stride = static_cast<i32>(read.stride);
    return image;
}

}  // namespace clip
