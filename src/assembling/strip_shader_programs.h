#pragma once
// assembling::StripShaderPrograms: the GL programs and geometry the strips draw with, one set per
// program window, kept in the window's slot (PlayerHost::stripProgramsSlot) and made on the first
// draw: the colour and media strip programs (glsl/2d.vert with glsl/assembling/strip_color.frag
// and strip_media.frag: "COLOR", "TRANSITION_TIME", "TRANSITION_TYPE", "tex_transition" on unit
// 1), the strip quad and the snapping grid of the transform editor. Main thread, GL context
// current.

#include "util/render/shader_program.h"
#include "util/render/vertex_array.h"
#include "util/types.h"

class PlayerHost;
class Renderer;

namespace assembling {

struct StripProgram {
    ShaderProgram program;
    i32 color = -1;
    i32 transitionTime = -1;
    i32 transitionType = -1;
    bool linked = false;

    bool load(Renderer& renderer, std::string_view fragmentFile);
};

class StripShaderPrograms {
public:
    static constexpr u32 TransitionUnit = 1;

    explicit StripShaderPrograms(Renderer& renderer);
    StripShaderPrograms(const StripShaderPrograms&) = delete;
    StripShaderPrograms& operator=(const StripShaderPrograms&) = delete;

    // The window's set, made on the first call; null without a renderer or a slot.
    static StripShaderPrograms* of(PlayerHost& host);

    Renderer& renderer;
    StripProgram colorStrip;
    StripProgram mediaStrip;
    // Six vertices of the strip's cropped unit square (attributes 0 and 1).
    VertexArray quadArray;
    VertexBuffer quadBuffer;
    // The snapping grid, rebuilt only when its column or row count changes.
    VertexArray gridArray;
    VertexBuffer gridBuffer;
    u32 gridColumns = 0;
    u32 gridRows = 0;
    u32 gridBuilds = 0;
};

}  // namespace assembling
