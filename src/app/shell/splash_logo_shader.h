#pragma once
// The splash logo's program: "glsl/2d.vert" with "glsl/animated_background.frag", and the
// locations of its uniforms.

#include "util/math/generic_vec.h"
#include "util/render/shader_program.h"

class Renderer;

namespace app {

struct SplashShaderInputs {
    float aspect = 1.0f;
    float zoom = 0.0f;
    float time = 0.0f;
    Vec2f mouseShift{0.0f, 0.0f};
};

class SplashShader {
public:
    // Raises "Cannot load shader {}" when the sources do not compile or link.
    explicit SplashShader(Renderer& renderer);

    // Makes the program current with the inputs; the texture on unit 0 is the icon.
    void use(const SplashShaderInputs& inputs) const;
    const ShaderProgram& program() const { return program_; }

private:
    ShaderProgram program_;
    i32 texture_ = -1;
    i32 aspect_ = -1;
    i32 zoom_ = -1;
    i32 time_ = -1;
    i32 mouseShift_ = -1;
};

}  // namespace app
