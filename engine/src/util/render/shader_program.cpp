#include "util/render/shader_program.h"

#include <fmt/core.h>

#include "util/log.h"
#include "util/render/gl_api.h"
#include "util/render/gl_objects.h"
#include "util/render/renderer.h"
#include "util/render/shader_source.h"
#include "util/render/uniform_buffer.h"

namespace {

int glslDialect = 0;  // 1 desktop, 0 ES

template <class GetLength, class GetLog>
std::string infoLog(u32 object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    getLog(object, length, nullptr, text.data());
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

void logNumberedSource(const std::string& source) {
    std::size_t start = 0;
    for (int line = 1; start < source.size(); ++line) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        log::write(log::Error, "[{}] {}", line, std::string_view(source).substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void setGlslCore() { glslDialect = 1; }
void setGlslEs() { glslDialect = 0; }
bool isGlslCore() { return glslDialect == 1; }

ShaderProgram::~ShaderProgram() {
    deleteProgram(program_);
}

void ShaderProgram::clear() {
    deleteProgram(program_);
    program_ = 0;
    modelMatrixLocation_ = 0;
    linked_ = false;
    renderer_ = nullptr;
}

void ShaderProgram::reset() {
    if (linked_) clear();
}

bool ShaderProgram::load(Renderer& renderer, std::string_view vertexFile, std::string_view fragmentFile,
                         std::span<UniformBuffer* const> buffers) {
    if (linked_) clear();
    const char* suffix = isGlslCore() ? "core" : "es";
    const std::string vertexName = fmt::format("{}.{}", vertexFile, suffix);
    const std::string fragmentName = fmt::format("{}.{}", fragmentFile, suffix);
    std::string vertexSource, fragmentSource;
    if (!readShaderSource(vertexName, vertexSource)) {
        log::write(log::Error, "Cannot find {}", vertexName);
        return false;
    }
    if (!readShaderSource(fragmentName, fragmentSource)) {
        log::write(log::Error, "Cannot find {}", fragmentName);
        return false;
    }
    return link(renderer, vertexSource, fragmentSource, buffers);
}

bool ShaderProgram::compile(u32& shader, u32 type, const std::string& source) {
    shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return true;

    log::write(log::Error, "Cannot compile shader : {}", infoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    logNumberedSource(source);
    glDeleteShader(shader);
    shader = 0;
    return false;
}

bool ShaderProgram::link(Renderer& renderer, const std::string& vertexSource, const std::string& fragmentSource,
                         std::span<UniformBuffer* const> buffers) {
    renderer_ = &renderer;
    u32 vertexShader = 0, fragmentShader = 0;
    if (!compile(vertexShader, GL_VERTEX_SHADER, vertexSource)) return false;
    if (!compile(fragmentShader, GL_FRAGMENT_SHADER, fragmentSource)) {
        glDeleteShader(vertexShader);
        return false;
    }

    const u32 program = glCreateProgram();
    deleteProgram(program_);
    program_ = program;
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, fragmentShader);
    glLinkProgram(program_);
    // Flagged for deletion; GL frees them with the program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linkedStatus = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linkedStatus);
    if (!linkedStatus) {
        log::write(log::Error, "Cannot link program: {}\nFS:\n{}\nVS:\n{}",
                   infoLog(program_, glGetProgramiv, glGetProgramInfoLog), fragmentSource, vertexSource);
        return false;
    }

    use();
    for (UniformBuffer* buffer : buffers) buffer->bindToProgram(*this);
    modelMatrixLocation_ = glGetUniformLocation(program_, "M");
    linked_ = true;
    return true;
}

void ShaderProgram::use() const {
    // A program that never reached link has no renderer to record it with.
    if (renderer_) renderer_->useProgram(program_);
}

i32 ShaderProgram::uniformLocation(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void ShaderProgram::setUniformInt(i32 location, i32 value) const { glUniform1i(location, value); }
void ShaderProgram::setUniformIVec2(i32 location, GenericVec::Vec2<i32> v) const { glUniform2i(location, v.x, v.y); }
void ShaderProgram::setUniformIVec3(i32 location, GenericVec::Vec3<i32> v) const {
    glUniform3i(location, v.x, v.y, v.z);
}
void ShaderProgram::setUniformIVec4(i32 location, GenericVec::Vec4<i32> v) const {
    glUniform4i(location, v.x, v.y, v.z, v.w);
}
void ShaderProgram::setUniformFloat(i32 location, float value) const { glUniform1f(location, value); }
void ShaderProgram::setUniformVec2(i32 location, Vec2f v) const { glUniform2f(location, v.x, v.y); }
void ShaderProgram::setUniformVec3(i32 location, Vec3f v) const { glUniform3f(location, v.x, v.y, v.z); }
void ShaderProgram::setUniformVec4(i32 location, Vec4f v) const { glUniform4f(location, v.x, v.y, v.z, v.w); }
void ShaderProgram::setUniformMat4At(i32 location, const Mat4& value) const {
    glUniformMatrix4fv(location, 1, GL_FALSE, value.data());
}
void ShaderProgram::setUniformMat4(const Mat4& value) const {
    glUniformMatrix4fv(modelMatrixLocation_, 1, GL_FALSE, value.data());
}
