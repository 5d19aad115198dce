#pragma once
// assembling::StripShaderPrograms: the GL programs and geometry the strips draw with, one set per
// program window, kept in the window's slot (PlayerHost::stripProgramsSlot) and made on the first
// draw. The media and colour programs (glsl/2d.vert with glsl/assembling/strip_media.frag and
// strip_color.frag) are each built on their first request and again on the next one after a
// failed build; their samplers are set once: "tex_solid" to unit 0, "tex_transition" to unit 1.
// The set also keeps the strip quad and the transform editor's snapping grid. Main thread, GL
// context current.

#include <string_view>

#include "util/render/shader_program.h"
#include "util/render/vertex_array.h"
#include "util/types.h"

class PlayerHost;
class Renderer;

namespace assembling {

struct StripMediaProgram {
    ShaderProgram program;
    bool linked = false;
    i32 opacity = -1;
    i32 texSolid = -1;
    i32 transitionTime = -1;
    i32 transitionType = -1;
    i32 texTransition = -1;
};

struct StripColorProgram {
    ShaderProgram program;
    bool linked = false;
    i32 color = -1;
    i32 transitionTime = -1;
    i32 transitionType = -1;
    i32 texTransition = -1;
};

class StripShaderPrograms {
public:
    static constexpr u32 PictureUnit = 0;
    static constexpr u32 TransitionUnit = 1;

    explicit StripShaderPrograms(Renderer& renderer) : renderer(renderer) {}
    StripShaderPrograms(const StripShaderPrograms&) = delete;
    StripShaderPrograms& operator=(const StripShaderPrograms&) = delete;

    // The window's set, made on the first call; null without a renderer or a slot.
    static StripShaderPrograms* of(PlayerHost& host);

    // Each builds its program first while it is not linked.
    StripMediaProgram& mediaProgram();
    StripColorProgram& colorProgram();

    Renderer& renderer;
    // Six vertices of the strip's cropped unit square (attributes 0 and 1).
    VertexArray quadArray;
    VertexBuffer quadBuffer;
    // The snapping grid, rebuilt only when its column or row count changes.
    VertexArray gridArray;
    VertexBuffer gridBuffer;
    u32 gridColumns = 0;
    u32 gridRows = 0;
    u32 gridBuilds = 0;

private:
    bool build(ShaderProgram& program, std::string_view fragmentFile);

    StripMediaProgram media_;
    StripColorProgram color_;
};

}  // namespace assembling
