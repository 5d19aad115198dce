#pragma once
// Linked GL programs made from GLSL source pairs of the program data archive, their uniforms, and
// the process-wide GLSL dialect: "{}.core" (desktop) or "{}.es" sources.

#include <span>
#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/math/mat4.h"
#include "util/types.h"

class Renderer;
class UniformBuffer;

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Reads "<file>.core" or "<file>.es" (by the dialect) for both stages, compiles and links. The
    // buffers are the uniform blocks the program reads; a block it does not declare is skipped.
    bool load(Renderer& renderer, std::string_view vertexFile, std::string_view fragmentFile,
              std::span<UniformBuffer* const> buffers = {});
    // One stage; the shader's name goes to `shader` (deleted again when compiling fails).
    static bool compile(u32& shader, u32 type, const std::string& source);
    bool link(Renderer& renderer, const std::string& vertexSource, const std::string& fragmentSource,
              std::span<UniformBuffer* const> buffers = {});

    // Makes the program current through the renderer (nothing before the first link).
    void use() const;
    i32 uniformLocation(const char* name) const;

    // The setters act on the current program.
    void setUniformInt(i32 location, i32 value) const;
    void setUniformIVec2(i32 location, GenericVec::Vec2<i32> value) const;
    void setUniformIVec3(i32 location, GenericVec::Vec3<i32> value) const;
    void setUniformIVec4(i32 location, GenericVec::Vec4<i32> value) const;
    void setUniformFloat(i32 location, float value) const;
    void setUniformVec2(i32 location, Vec2f value) const;
    void setUniformVec3(i32 location, Vec3f value) const;
    void setUniformVec4(i32 location, Vec4f value) const;
    void setUniformMat4At(i32 location, const Mat4& value) const;
    // The model matrix "M".
    void setUniformMat4(const Mat4& value) const;

    bool isLinked() const { return linked_; }
    u32 id() const { return program_; }
    i32 modelMatrixLocation() const { return modelMatrixLocation_; }
    Renderer* renderer() const { return renderer_; }
    // Deletes a linked program and returns to the empty state; nothing when never linked.
    void reset();

private:
    void clear();

    Renderer* renderer_ = nullptr;
    u32 program_ = 0;
    i32 modelMatrixLocation_ = 0;
    bool linked_ = false;
};

// The dialect of every later load: desktop ("{}.core") or ES ("{}.es"). ES at start.
void setGlslCore();
void setGlslEs();
bool isGlslCore();
