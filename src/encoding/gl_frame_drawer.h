#pragma once
// The program's frame drawer: the clip draws itself (with its burned-in text) into an
// off-screen render target of the output size, which is read back as RGBA rows.

#include "encoding/encode_job.h"

class Renderer;

namespace clip {
class BurnoutTextRenderer;
}

namespace encoding {

class GlFrameDrawer final : public FrameDrawer {
public:
    explicit GlFrameDrawer(Renderer& renderer);
    ~GlFrameDrawer() override;

    bool draw(clip::Clip& clip, i32 width, i32 height, bool burnout, EncoderFrame& out) override;
    void endFrame() override;

private:
    struct State;
    uniqptr<State> state_;
};

}  // namespace encoding

namespace encoding {

// A render job of the program: frames drawn through `renderer`, clips made by the workspace.
Shared<EncodeJob> makeProgramEncodeJob(Renderer& renderer);

}  // namespace encoding
