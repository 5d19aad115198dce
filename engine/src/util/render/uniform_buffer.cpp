#include "util/render/uniform_buffer.h"

#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"
#include "util/render/shader_program.h"

UniformBuffer::UniformBuffer(Renderer& renderer, std::string blockName, u32 size, i32 vertexStage)
    : name_(std::move(blockName)), vertexStage_(vertexStage), renderer_(&renderer), size_(size) {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, size_, nullptr, GL_DYNAMIC_DRAW);
    try {
        binding_ = renderer_->allocUniformBinding(this);
    } catch (...) {
        deleteBufferIfSet(buffer_);
        throw;
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, binding_, buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

UniformBuffer::~UniformBuffer() {
    deleteBufferIfSet(buffer_);
    renderer_->releaseUniformBinding(this);
}

void UniformBuffer::update(const void* data) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, size_, data);
}

void UniformBuffer::updateRange(u32 offset, u32 count, const void* data) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, offset, count, data);
}

void UniformBuffer::reserve(u32 size) {
    if (size <= size_) return;
    size_ = size;
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    glBufferData(GL_UNIFORM_BUFFER, size_, nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, binding_, buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void UniformBuffer::bindToProgram(const ShaderProgram& program) {
    program.use();
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
    const GLuint index = glGetUniformBlockIndex(program.id(), name_.c_str());
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program.id(), index, binding_);
}
