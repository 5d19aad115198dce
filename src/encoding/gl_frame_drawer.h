#pragma once
// The program's frame drawer: the clip draws itself (with its burned-in text) into an
// off-screen render target of the output size, which is read back as RGBA rows.

#include "clip/burnout_band_renderer.h"
#include "encoding/encode_job.h"

class Renderer;

namespace encoding {

class GlFrameDrawer final : public FrameDrawer {
public:
    // The burned-in text is set in the fonts that `fonts` finds (none: the band without text).
    GlFrameDrawer(Renderer& renderer, clip::FontLookup fonts);
    ~GlFrameDrawer() override;

    bool draw(clip::Clip& clip, i32 width, i32 height, bool burnout, EncoderFrame& out) override;
    void endFrame() override;

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace encoding

namespace encoding {

// A render job of the program: frames drawn through `renderer` with the burned-in text in the
// program's `fonts`, clips made by the workspace.
Shared<EncodeJob> makeProgramEncodeJob(Renderer& renderer, clip::FontLookup fonts = {});

}  // namespace encoding
