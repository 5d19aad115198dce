#include "util/text/atlas_texture_limit.h"

#include "util/render/gl_api.h"
#include "util/render/renderer.h"

u32 glMaxTextureSide() {
    static const Renderer* askedRenderer = nullptr;
    static u32 limit = 0;
    const Renderer* renderer = Renderer::instance();
    if (!renderer) return 0;
    if (renderer != askedRenderer) {
        GLint value = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
        limit = value > 0 ? static_cast<u32>(value) : 0;
        askedRenderer = renderer;
    }
    return limit;
}
