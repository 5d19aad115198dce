#pragma once
// The drawing shader registry: the thirty programs of the 3D and 2D drawing code, built on first
// use from "glsl/dynamic_drawing/", the two per-frame uniform blocks they share, the shared
// samplers "tex_solid" (unit 0), "tex_shadow" (1) and "tex_mask" (2), the ground and sprite quads,
// the particle smoke model and the overlay labels' last settings. One per program window, main
// thread only, GL context current.
//
// A program that fails to build (a missing source, a compile or link error) is reported once and
// not tried again: the sources come from the archive, which does not change while the program
// runs. Its record keeps the locations -1, so every uniform sent to it is ignored.

#include <bitset>
#include <vector>

#include "util/mesh/obj_mesh.h"
#include "util/optional.h"
#include "util/types.h"
#include "visual/drawing_blocks.h"
#include "visual/drawing_programs.h"
#include "visual/overlay_state_cache.h"
#include "visual/quad_mesh.h"
#include "visual/texture_slot.h"

class Framebuffer;
class Renderer;
class UniformBuffer;
struct Settings;

namespace visual {
class AssetManager;
}

namespace dynamic_drawing {

struct ProgramSpec;

// The program lineMaskProgram chose, current, and the location of its "COLOR".
struct LineMaskChoice {
    ShaderProgram* program = nullptr;
    i32 color = -1;
};

// Binds the mask framebuffer's colour texture (resolved first when multisampled) to the unit, or
// to unit 2 ("tex_mask") without one; nothing when the slot is empty.
void bindOptionalTexture(const Shared<Framebuffer>& mask, Optional<int> unit);

class Shaders {
public:
    static constexpr int ProgramCount = 30;

    Shaders(visual::AssetManager& assets, Renderer& renderer);
    ~Shaders();
    Shaders(const Shaders&) = delete;
    Shaders& operator=(const Shaders&) = delete;

    BillboardProgram& billboard3d();
    ColorProgram& color3d();
    ColorAnimatedProgram& colorAnimated3d();
    ColorProgram& colored3d();
    ColorProgram& coloredMask3d();
    ColorProgram& colorMask3d();
    ColorShineProgram& colorMaskShine3d();
    ColorProgram& desaturate2d();
    ObjBillboardBgProgram& objBillboardBg3d();
    PolygonProgram& polygon3d();
    WallsProgram& walls3d();
    GhostProgram& ghost2d();
    GlimpseProgram& glimpse3d();
    ColorProgram& highlight3d();
    MagnifierProgram& magnifier2d();
    SplashProgram& splash3d();
    SelectionProgram& selection3d();
    SelectionProgram& selection2d();
    PlainProgram& selectionBorderPass();
    OpacityProgram& selectionBorderBlit();
    PlainProgram& shadow();
    PlainProgram& shadowAlpha();
    FadeProgram& shadowAnimated();
    PlainProgram& solid3d();
    ColorProgram& coloredNoShadow3d();
    PbrProgram& pbr3d();
    PlainProgram& transparentGround3d();
    PlainProgram& depthMask3d();
    SpotlightProgram& spotlight2d();
    ColorKeyingProgram& colorKeying();

    // Write the members of fsBlock / vsBlock first; uploads the block's bytes.
    void uploadFragmentBlock();
    void uploadVertexBlock();

    // The colour keying result to unit 2; an empty slot leaves the unit as it is.
    void bindMask(const Shared<Framebuffer>& mask);
    // The asset manager's white texture to unit 2: no mask.
    void bindWhiteMask(visual::AssetManager& assets);
    // The shining line program with its "TIME" set when "dynamic_drawing_lines_shine" is on, else
    // the plain one; made current. The caller sets "COLOR" and "M".
    LineMaskChoice lineMaskProgram(const Settings& settings, float time);
    // The particle smoke mesh; while it is not loaded its sources are set again, so the next draw
    // retries them.
    TexturedMesh& smokeModel();

    // Whether the accessor of that index (0 billboard3d ... 29 colorKeying) gave up on its build.
    bool buildFailed(int index) const { return failed_[static_cast<std::size_t>(index)]; }

    Renderer& renderer;
    // Declared in the reverse of their destruction order: programs go first, fsBuffer last.
    uniqptr<UniformBuffer> fsBuffer;
    uniqptr<UniformBuffer> vsBuffer;
    std::vector<UniformBuffer*> blockList;
    TextureSlot texSolid{"tex_solid", 0};
    TextureSlot texMask{"tex_mask", 2};
    TextureSlot texShadow{"tex_shadow", 1};
    OverlayStateCache overlayStates;
    QuadMesh groundQuad;
    QuadMesh spriteQuad;
    TexturedMesh smoke;
    DynFsBlock fsBlock;
    DynVsBlock vsBlock;

private:
    // Runs the build of a record with the lookups of its uniforms; false when it did not link.
    template <class Record>
    Record& build(int index, Record& record);
    bool load(int index, ShaderProgram& program);
    void registerSamplers(int index, ShaderProgram& program);

    std::bitset<ProgramCount> failed_;

    BillboardProgram billboard3d_;
    ColorProgram color3d_;
    ColorAnimatedProgram colorAnimated3d_;
    ColorProgram colored3d_;
    ColorProgram coloredMask3d_;
    ColorProgram colorMask3d_;
    ColorShineProgram colorMaskShine3d_;
    ColorProgram desaturate2d_;
    ObjBillboardBgProgram objBillboardBg3d_;
    PolygonProgram polygon3d_;
    WallsProgram walls3d_;
    GhostProgram ghost2d_;
    GlimpseProgram glimpse3d_;
    ColorProgram highlight3d_;
    MagnifierProgram magnifier2d_;
    SplashProgram splash3d_;
    SelectionProgram selection3d_;
    SelectionProgram selection2d_;
    PlainProgram selectionBorderPass_;
    OpacityProgram selectionBorderBlit_;
    PlainProgram shadow_;
    PlainProgram shadowAlpha_;
    FadeProgram shadowAnimated_;
    PlainProgram solid3d_;
    ColorProgram coloredNoShadow3d_;
    PbrProgram pbr3d_;
    PlainProgram transparentGround3d_;
    PlainProgram depthMask3d_;
    SpotlightProgram spotlight2d_;
    ColorKeyingProgram colorKeying_;
};

}  // namespace dynamic_drawing
