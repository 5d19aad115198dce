// Whether multisampled framebuffers can be made, decided by the API of the context itself (desktop
// GL or GL ES), not by the GLSL dialect in use.

#include <algorithm>
#include <string_view>

#include "util/render/framebuffer.h"
#include "util/render/gl_api.h"

namespace {

struct MultisampleSupport {
    bool checked = false;
    bool supported = false;
    GLint maxSamples = 1;
};

MultisampleSupport& support() {
    static MultisampleSupport state;
    return state;
}

bool hasMultisampleExtension() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!name) continue;
        const std::string_view extension(name);
        if (extension == "GL_ANGLE_texture_multisample" || extension == "GL_EXT_framebuffer_multisample" ||
            extension == "GL_EXT_framebuffer_multisample_blit_scaled") {
            return true;
        }
    }
    return false;
}

}  // namespace

bool multisampleSupport() {
    MultisampleSupport& state = support();
    if (state.checked) return state.supported;
    // GL ES has multisample textures from 3.1 (glTexStorage2DMultisample).
    const bool found = (!epoxy_is_desktop_gl() && epoxy_gl_version() >= 31) || hasMultisampleExtension();
    if (found) {
        glGetIntegerv(GL_MAX_SAMPLES, &state.maxSamples);
        state.supported = state.maxSamples > 1;
    }
    state.checked = true;
    return state.supported;
}

int multisampleSamples() {
    multisampleSupport();
    return std::min<int>(support().maxSamples, 8);
}
