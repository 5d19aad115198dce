#include "assembling/strip_shader_programs.h"

#include "cards/video_player/player_host.h"
#include "util/render/renderer.h"
#include "util/render/uniform_buffer.h"

namespace assembling {

bool StripProgram::load(Renderer& renderer, std::string_view fragmentFile) {
    UniformBuffer* const buffers[] = {renderer.uniformBuffer2d.get()};
    linked = program.load(renderer, "glsl/2d.vert", fragmentFile, buffers);
    if (!linked) return false;
    color = program.uniformLocation("COLOR");
    transitionTime = program.uniformLocation("TRANSITION_TIME");
    transitionType = program.uniformLocation("TRANSITION_TYPE");
    program.use();
    program.setUniformInt(program.uniformLocation("tex"), 0);
    program.setUniformInt(program.uniformLocation("tex_transition"),
                          static_cast<i32>(StripShaderPrograms::TransitionUnit));
    return true;
}

StripShaderPrograms::StripShaderPrograms(Renderer& rendererIn) : renderer(rendererIn) {
    colorStrip.load(renderer, "glsl/assembling/strip_color.frag");
    mediaStrip.load(renderer, "glsl/assembling/strip_media.frag");
}

StripShaderPrograms* StripShaderPrograms::of(PlayerHost& host) {
    Renderer* renderer = host.renderer();
    Shared<void>* slot = host.stripProgramsSlot();
    if (!renderer || !slot) return nullptr;
    if (!*slot) *slot = std::make_shared<StripShaderPrograms>(*renderer);
    return static_cast<StripShaderPrograms*>(slot->get());
}

}  // namespace assembling
