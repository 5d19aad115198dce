#include "util/render/gl_objects.h"

#include "util/render/gl_api.h"
#include "util/render/gl_enums.h"

static_assert(gl::Points == GL_POINTS && gl::Lines == GL_LINES && gl::Triangles == GL_TRIANGLES &&
              gl::TriangleStrip == GL_TRIANGLE_STRIP && gl::TriangleFan == GL_TRIANGLE_FAN);
static_assert(gl::Float == GL_FLOAT && gl::Int == GL_INT && gl::UnsignedInt == GL_UNSIGNED_INT);
static_assert(gl::ArrayBuffer == GL_ARRAY_BUFFER && gl::ElementArrayBuffer == GL_ELEMENT_ARRAY_BUFFER);

void checkGlError() {}

void deleteBuffer(u32 name) {
    glDeleteBuffers(1, &name);
}

void deleteVertexArray(u32 name) {
    glDeleteVertexArrays(1, &name);
}

void deleteTexture(u32 name) {
    if (name) glDeleteTextures(1, &name);
}

void deleteProgram(u32 name) {
    if (name) glDeleteProgram(name);
}

void deleteFramebuffer(u32 name) {
    if (name) glDeleteFramebuffers(1, &name);
}

void deleteRenderbuffer(u32 name) {
    if (name) glDeleteRenderbuffers(1, &name);
}

void deleteBufferIfSet(u32 name) {
    if (name) glDeleteBuffers(1, &name);
}

void drawArrays(u32 mode, i32 count) {
    glDrawArrays(mode, 0, count);
}
