#pragma once
// clip::Image: a still picture shown as a one-second clip at 30 frames a second. The picture is
// decoded once when loading; the first render moves it into a texture and frees the memory copy.

#include "clip/clip.h"
#include "util/co/task.h"
#include "util/expected.h"

namespace media {
class File;
}

namespace clip {

class Image final : public Clip {
public:
    explicit Image(Workspace& workspace);
    ~Image() override;

    // Reads the picture of the file at full size (RGBA when it has transparency). Never suspends.
    // Error: "Failed to load image". The file is taken by value: the task starts only when awaited.
    co::Task<Expected<EmptyType, ErrorData>> load(Shared<media::File> file);

    ClipKind kind() const override { return ClipKind::image; }
    void update() override {}
    int frameCount() override { return static_cast<int>(fps()); }
    // Stores the frame unchecked.
    bool seekFrame(int frame) override;
    int currentFrame() override;
    float currentTime() override;
    float duration() override { return 1.0f; }
    // The picture's size while it is held in memory, the texture's afterwards.
    ClipSize size() override;
    bool isFrameReady() override { return true; }
    float fps() override { return 30.0f; }
    // A copy of the picture as a packed frame (format RGB24 or RGBA, kind none); false once the
    // picture lives only in the texture (`out` then holds an empty frame).
    bool acquireFrame(Shared<Frame>& out) override;
    // Stretches the picture over the caller's viewport of the target.
    RenderResult render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) override;
    Shared<media::Media> media() override;
    bool isStill() override { return true; }

    struct P;

private:
    uniqptr<P> p_;
};

}  // namespace clip
