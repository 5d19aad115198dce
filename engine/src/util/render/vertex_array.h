#pragma once
// Owners of a GL vertex array object and of a GL buffer object. Names are made on first use, so
// the objects can be built before a GL context exists; they are used only while it is current.

#include <cstddef>

#include "util/render/gl_enums.h"
#include "util/types.h"

class VertexArray {
public:
    VertexArray() = default;
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void bind();
    static void unbind();
    // Enables first to last inclusive on the bound array (callers bind first).
    void enableAttributes(u16 first, u16 last);
    void enableAttribute(u32 index);
    void disableAttribute(u32 index);
    // Forgets the name without deleting it.
    void reset() { id_ = 0; }
    u32 id() const { return id_; }

private:
    void ensureName();

    u32 id_ = 0;
};

class VertexBuffer {
public:
    VertexBuffer() = default;
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Forgets the name without deleting it.
    void reset();
    u32 create();
    u32 id() const { return id_; }
    u32 size() const { return size_; }
    // size / 4 / components of the last attribute described.
    u32 vertexCount() const { return vertexCount_; }

    void bind(u32 target = gl::ArrayBuffer);
    // glBufferData on whatever buffer is bound to the target (callers bind first).
    void setData(u32 byteCount, const void* data, u32 target = gl::ArrayBuffer);
    // Attribute `index` reads this buffer tightly packed: float, int or unsigned int components.
    void setAttribute(u32 index, u32 components, u32 type = gl::Float);
    void setAttributeLayout(u32 index, u32 components, u32 type, bool normalized, u32 stride, std::size_t offset);
    void draw(u32 mode);
    void drawRange(u32 mode, i32 first, i32 count);
    void drawElements(u32 mode, i32 count, u32 indexType, std::size_t byteOffset);

private:
    void setPointer(u32 index, u32 components, u32 type, bool normalized, u32 stride, std::size_t offset);

    u32 id_ = 0;
    u32 size_ = 0;
    u32 vertexCount_ = 0;
};
