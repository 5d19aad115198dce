#pragma once
// A GL uniform buffer shared by the programs that declare its uniform block, bound to a binding
// point that the renderer hands out for the buffer's life.

#include <string>

#include "util/types.h"

class Renderer;
class ShaderProgram;

class UniformBuffer {
public:
    // vertexStage: 1 for blocks read by vertex shaders, 0 for fragment-only blocks.
    UniformBuffer(Renderer& renderer, std::string blockName, u32 size, i32 vertexStage);
    ~UniformBuffer();
    UniformBuffer(const UniformBuffer&) = delete;
    UniformBuffer& operator=(const UniformBuffer&) = delete;

    // Writes the whole block.
    void update(const void* data);
    void updateRange(u32 offset, u32 count, const void* data);
    // Grows the storage (contents undefined) when it is smaller than the size; the binding stays.
    void reserve(u32 size);
    // Binds the program's block of this name, if it declares one, to the buffer's binding point.
    void bindToProgram(const ShaderProgram& program);

    const std::string& name() const { return name_; }
    u32 binding() const { return binding_; }
    u32 size() const { return size_; }
    i32 vertexStage() const { return vertexStage_; }
    u32 id() const { return buffer_; }

private:
    std::string name_;
    i32 vertexStage_;
    u32 binding_ = 0;
    Renderer* renderer_;
    u32 buffer_ = 0;
    u32 size_;
};
