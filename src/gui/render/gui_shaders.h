#pragma once
// The four shader programs of the toolkit's own shapes, with the uniform locations their draws
// set: the plain rounded rectangle (fill and border), the textured rounded rectangle, the
// progress bar and the two-pass blur.

#include "util/render/shader_program.h"
#include "util/types.h"

class Renderer;

namespace gui {

struct GuiShaders {
    ShaderProgram roundedRect;
    struct {
        i32 color = -1;
        i32 dimensions = -1;
        i32 radius = -1;
        i32 borderColor = -1;
        i32 pixelSize = -1;
        i32 borderWidth = -1;
    } roundedRectUniforms;

    ShaderProgram roundedTexture;
    struct {
        i32 color = -1;
        i32 dimensions = -1;
        i32 radius = -1;
        i32 pixelSize = -1;
    } roundedTextureUniforms;

    ShaderProgram progressBar;
    struct {
        i32 dimensions = -1;
        i32 vertical = -1;
        i32 color = -1;
        i32 borderColor = -1;
        i32 pixelSize = -1;
        i32 radius = -1;
        i32 value = -1;
    } progressBarUniforms;

    ShaderProgram blur;
    struct {
        i32 radius = -1;
        i32 step = -1;
        i32 horizontal = -1;
    } blurUniforms;

    // Loads all four from the archive in the renderer's dialect and looks their uniforms up.
    // Raises "Cannot load GUI shader {}" naming the fragment source that failed (the compiler's
    // report is in the log).
    void load(Renderer& renderer, bool powersave);
    // The plain rounded rectangle alone: with powersave its edges are hard (no smoothing).
    void loadRoundedRect(Renderer& renderer, bool powersave);
};

}  // namespace gui
