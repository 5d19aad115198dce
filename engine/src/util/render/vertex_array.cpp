#include "util/render/vertex_array.h"

#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"

VertexArray::~VertexArray() {
    if (id_) deleteVertexArray(id_);
}

void VertexArray::ensureName() {
    if (!id_) glGenVertexArrays(1, &id_);
}

void VertexArray::bind() {
    ensureName();
    glBindVertexArray(id_);
}

void VertexArray::unbind() {
    glBindVertexArray(0);
}

void VertexArray::enableAttributes(u16 first, u16 last) {
    ensureName();
    for (u32 index = first; index <= last; ++index) glEnableVertexAttribArray(index);
}

void VertexArray::enableAttribute(u32 index) {
    ensureName();
    glEnableVertexAttribArray(index);
}

void VertexArray::disableAttribute(u32 index) {
    ensureName();
    glDisableVertexAttribArray(index);
}

VertexBuffer::~VertexBuffer() {
    checkGlError();
    if (id_) deleteBuffer(id_);
}

void VertexBuffer::reset() {
    id_ = 0;
    size_ = 0;
    vertexCount_ = 0;
}

u32 VertexBuffer::create() {
    if (!id_) glGenBuffers(1, &id_);
    return id_;
}

void VertexBuffer::bind(u32 target) {
    create();
    glBindBuffer(target, id_);
}

void VertexBuffer::setData(u32 byteCount, const void* data, u32 target) {
    create();
    glBufferData(target, byteCount, data, GL_STATIC_DRAW);
    size_ = byteCount;
}

void VertexBuffer::setPointer(u32 index, u32 components, u32 type, bool normalized, u32 stride,
                              std::size_t offset) {
    create();
    const void* pointer = reinterpret_cast<const void*>(offset);
    if (type == GL_FLOAT) {
        glVertexAttribPointer(index, static_cast<GLint>(components), GL_FLOAT, normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), pointer);
    } else if (type == GL_INT || type == GL_UNSIGNED_INT) {
        glVertexAttribIPointer(index, static_cast<GLint>(components), type, static_cast<GLsizei>(stride), pointer);
    }
    vertexCount_ = components ? size_ / 4 / components : 0;
}

void VertexBuffer::setAttribute(u32 index, u32 components, u32 type) {
    setPointer(index, components, type, false, 0, 0);
}

void VertexBuffer::setAttributeLayout(u32 index, u32 components, u32 type, bool normalized, u32 stride,
                                      std::size_t offset) {
    setPointer(index, components, type, normalized, stride, offset);
}

void VertexBuffer::draw(u32 mode) {
    create();
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount_));
}

void VertexBuffer::drawRange(u32 mode, i32 first, i32 count) {
    create();
    glDrawArrays(mode, first, count);
}

void VertexBuffer::drawElements(u32 mode, i32 count, u32 indexType, std::size_t byteOffset) {
    create();
    glDrawElements(mode, count, indexType, reinterpret_cast<const void*>(byteOffset));
}
