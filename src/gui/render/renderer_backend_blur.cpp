// The frosted-glass blur: the region of the current render target is shrunk into a small buffer
// while blurred along x, blurred along y into a second buffer, and stretched back in place.

#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"

namespace gui {

namespace {

// Keeps a framebuffer's texture sampled linearly while it is shrunk, without changing the filter
// the framebuffer records (which would make its next resize re-create the storage).
class LinearSampling {
public:
    explicit LinearSampling(Framebuffer& framebuffer) : framebuffer_(framebuffer) {
        framebuffer_.bindTexture(0, true);
        Texture::setFilter(TextureFilter::Linear);
    }
    ~LinearSampling() {
        framebuffer_.bindTexture(0, false);
        Texture::setFilter(framebuffer_.filter() == TextureFilter::Linear ? TextureFilter::Linear
                                                                            : TextureFilter::Nearest);
    }
    LinearSampling(const LinearSampling&) = delete;
    LinearSampling& operator=(const LinearSampling&) = delete;

private:
    Framebuffer& framebuffer_;
};

}  // namespace

void RendererBackend::blurBackground(const BlurRequest& request) {
    if (root_.powersave()) return;
    const RenderTarget* target = targets_.top();
    if (!target || !target->framebuffer || !target->framebuffer->isCreated()) return;
    Framebuffer& source = *target->framebuffer;
    const float s = scale();
    const Optional<BlurPlan> plan = planBlur(request, s, target->offset, source.size());
    if (!plan) return;

    BlurBuffers& buffers = blurCache_.lookup(request.owner, root_.nowUs() / 1000);
    const GenericVec::Vec2<u32> bufferSize = plan->bufferSize;
    buffers.first->resize(bufferSize, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    buffers.second->resize(bufferSize, FramebufferFormat::Rgba, TextureFilter::Linear, false, false);
    if (!buffers.first->isCreated() || !buffers.second->isCreated()) return;

    // The region's rows as GL counts them (from the bottom of the source).
    const float sourceWidth = static_cast<float>(source.width());
    const float sourceHeight = static_cast<float>(source.height());
    const i32 glY = target->flipped ? plan->y : static_cast<i32>(source.height()) - (plan->y + plan->height);

    const ShaderProgram& program = shaders_.blur;
    const auto& u = shaders_.blurUniforms;
    const Mat4 fullTarget = Mat4::ortho(0.0f, 1.0f, 0.0f, 1.0f);
    {
        StateGuard scissorOff = renderer_.pushScissorTest(false);
        StateGuard replace = renderer_.pushBlendReplace();
        const auto bufferW = static_cast<i32>(bufferSize.x);
        const auto bufferH = static_cast<i32>(bufferSize.y);

        // Along x, from the source region: one logical unit is `s` source pixels.
        {
            LinearSampling sampling(source);
            StateGuard bound = renderer_.pushFramebuffer(buffers.first.get());
            StateGuard viewport = renderer_.pushViewport(0, 0, bufferW, bufferH);
            program.use();
            program.setUniformFloat(u.radius, static_cast<float>(request.radius));
            program.setUniformFloat(u.step, s / sourceWidth);
            program.setUniformInt(u.horizontal, 1);
            const TexRect region{static_cast<float>(plan->x) / sourceWidth, static_cast<float>(glY) / sourceHeight,
                                 static_cast<float>(plan->x + plan->width) / sourceWidth,
                                 static_cast<float>(glY + plan->height) / sourceHeight};
            drawTexturedQuad(program, fullTarget, region);
        }
        // Along y, over the whole first buffer, which spans the region's logical height.
        {
            buffers.first->bindTexture(0, false);
            StateGuard bound = renderer_.pushFramebuffer(buffers.second.get());
            StateGuard viewport = renderer_.pushViewport(0, 0, bufferW, bufferH);
            program.use();
            program.setUniformFloat(u.radius, static_cast<float>(request.radius));
            program.setUniformFloat(u.step, 1.0f / plan->logicalSize.y);
            program.setUniformInt(u.horizontal, 0);
            drawTexturedQuad(program, fullTarget, {});
        }
    }
    // Back into the region, rows counted from the top of the source as the copy takes them.
    const auto top = static_cast<u32>(static_cast<i32>(source.height()) - (glY + plan->height));
    const auto left = static_cast<u32>(plan->x);
    renderer_.blitRegion(buffers.second.get(), &source, {0, 0}, bufferSize, {left, top},
                         {left + static_cast<u32>(plan->width), top + static_cast<u32>(plan->height)}, true);
}

}  // namespace gui
