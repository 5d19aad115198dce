#include "visual/uniform_block_size.h"

#include "util/render/gl_api.h"
#include "util/render/shader_program.h"
#include "util/render/uniform_buffer.h"

void fitUniformBlocks(const ShaderProgram& program, std::span<UniformBuffer* const> buffers) {
    for (UniformBuffer* buffer : buffers) {
        const GLuint index = glGetUniformBlockIndex(program.id(), buffer->name().c_str());
        if (index == GL_INVALID_INDEX) continue;
        GLint size = 0;
        glGetActiveUniformBlockiv(program.id(), index, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        if (size > 0) buffer->reserve(std140BlockSize(static_cast<u32>(size)));
    }
}
