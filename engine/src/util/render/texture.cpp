#include "util/render/texture.h"

#include <cstring>
#include <string_view>

#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"

namespace {

struct Anisotropy {
    bool checked = false;
    bool supported = false;
    float maximum = 1;
};

Anisotropy& anisotropy() {
    static Anisotropy state;
    return state;
}

void applyFilter(GLenum filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
}

}  // namespace

Texture::~Texture() {
    deleteTexture(name_);
}

void Texture::reset() {
    renderer_ = nullptr;
    uploaded_ = false;
    format_ = 0;
    name_ = 0;
    width_ = 0;
    height_ = 0;
    mipmapped_ = false;
}

void Texture::create(Renderer& renderer, i32 filter, i32 wrap) {
    renderer_ = &renderer;
    glGenTextures(1, &name_);
    renderer.bindTexture2D(0, name_);
    applyFilter(filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrapMode = wrap == 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
}

u32 Texture::id(Renderer& renderer, i32 filter, i32 wrap) {
    if (!name_) create(renderer, filter, wrap);
    return name_;
}

void Texture::bind(u32 unit) const {
    Renderer* renderer = renderer_ ? renderer_ : Renderer::instance();
    renderer->bindTexture2D(unit, name_);
}

void Texture::setFilter(i32 filter) {
    if (filter == 1) applyFilter(GL_NEAREST);
    if (filter == 2) applyFilter(GL_LINEAR);
}

void Texture::upload(const void* pixels, u32 width, u32 height, i32 format, std::optional<UploadOptions> options) {
    if (!renderer_) renderer_ = Renderer::instance();
    renderer_->debugHook();
    bind(0);
    const bool sizeChanged = width != width_ || height != height_;
    format_ = format;
    width_ = width;
    height_ = height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, options ? options->unpackAlignment : (format == 1 ? 1 : 4));
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    if (format >= 3) {
        const GLenum layout = format == 3 ? GL_RGB : GL_RGBA;
        if (!sizeChanged) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, layout, GL_UNSIGNED_BYTE, pixels);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), w, h, 0, layout, GL_UNSIGNED_BYTE, pixels);
        }
    } else if (format == 1) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
        // Two 8-bit channels per pixel. (Reading them as one 16-bit red value would merge them on
        // desktop GL and is refused by GL ES.)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, w, h, 0, GL_RG, GL_UNSIGNED_BYTE, pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    uploaded_ = true;
}

void Texture::generateMipmaps(bool anisotropic) {
    bind(0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    mipmapped_ = true;
    if (anisotropic && anisotropySupported()) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy());
    }
}

void Texture::generateMipmapsIfSized(bool anisotropic) {
    if (width_ && height_) generateMipmaps(anisotropic);
}

bool Texture::anisotropySupported() {
    Anisotropy& state = anisotropy();
    if (state.checked) return state.supported;
    state.checked = true;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::string_view(name) == "GL_EXT_texture_filter_anisotropic") {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &state.maximum);
            state.supported = state.maximum > 1.0f;
            break;
        }
    }
    return state.supported;
}

float Texture::maxAnisotropy() {
    return anisotropySupported() ? anisotropy().maximum : 1.0f;
}
