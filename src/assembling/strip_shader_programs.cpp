#include "assembling/strip_shader_programs.h"

#include "cards/video_player/player_host.h"
#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"

namespace assembling {

StripShaderPrograms* StripShaderPrograms::of(PlayerHost& host) {
    Renderer* renderer = host.renderer();
    Shared<void>* slot = host.stripProgramsSlot();
    if (!renderer || !slot) return nullptr;
    if (!*slot) *slot = std::make_shared<StripShaderPrograms>(*renderer);
    return static_cast<StripShaderPrograms*>(slot->get());
}

bool StripShaderPrograms::build(ShaderProgram& program, std::string_view fragmentFile) {
    UniformBuffer* const buffers[] = {renderer.uniformBuffer2d.get()};
    return program.load(renderer, "glsl/2d.vert", fragmentFile, buffers);
}

StripMediaProgram& StripShaderPrograms::mediaProgram() {
    StripMediaProgram& p = media_;
    if (p.linked) return p;
    p.linked = build(p.program, "glsl/assembling/strip_media.frag");
    if (!p.linked) return p;
    p.opacity = p.program.uniformLocation("OPACITY");
    p.texSolid = p.program.uniformLocation("tex_solid");
    p.transitionTime = p.program.uniformLocation("TRANSITION_TIME");
    p.transitionType = p.program.uniformLocation("TRANSITION_TYPE");
    p.texTransition = p.program.uniformLocation("tex_transition");
    p.program.use();
    p.program.setUniformInt(p.texSolid, static_cast<i32>(PictureUnit));
    p.program.setUniformInt(p.texTransition, static_cast<i32>(TransitionUnit));
    return p;
}

StripColorProgram& StripShaderPrograms::colorProgram() {
    StripColorProgram& p = color_;
    if (p.linked) return p;
    p.linked = build(p.program, "glsl/assembling/strip_color.frag");
    if (!p.linked) return p;
    p.color = p.program.uniformLocation("COLOR");
    p.transitionTime = p.program.uniformLocation("TRANSITION_TIME");
    p.transitionType = p.program.uniformLocation("TRANSITION_TYPE");
    p.texTransition = p.program.uniformLocation("tex_transition");
    p.program.use();
    p.program.setUniformInt(p.texTransition, static_cast<i32>(TransitionUnit));
    return p;
}

}  // namespace assembling
