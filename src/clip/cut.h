#pragma once
// clip::Cut: a time range of a video file played as a clip of its own. The cut owns a video clip
// of the whole source file and only translates positions (its frame 0 is the source frame at the
// cut's begin); everything else goes to the source.

#include "clip/clip.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/expected.h"

namespace media {
class Cut;
}

namespace clip {

struct FrameAudio;

class Cut final : public Clip {
public:
    explicit Cut(Workspace& workspace);
    ~Cut() override;

    // Loads the cut's source video and computes the range from its frame rate, then seeks frame 0.
    // Errors: "Failed to get media file from cut", or the video load's text unchanged.
    co::Task<Expected<EmptyType, ErrorData>> load(Shared<media::Cut> cut);

    // The inner video (never null).
    Clip* source() const { return source_.get(); }
    // The sound of the cut's frame f: the source's sound of frame f + begin.
    FrameAudio frameAudio(int frame);

    // Source frame numbers of the first frame and one past the last.
    int beginFrame() const { return begin_; }
    int endFrame() const { return end_; }

    ClipKind kind() const override { return ClipKind::cut; }
    void update() override;
    int frameCount() override { return frameCount_; }
    // The source at min(frame + begin, end): no lower bound.
    bool seekFrame(int frame) override;
    // Never below 0, no upper bound.
    int currentFrame() override;
    // Not clamped: negative while the source is before begin.
    float currentTime() override;
    float duration() override;
    ClipSize size() override;
    bool isFrameReady() override;
    float fps() override;
    bool acquireFrame(Shared<Frame>& out) override;
    RenderResult render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) override;
    Shared<media::Media> media() override;
    void setBufferWindow(Optional<int> behind, Optional<int> ahead) override;
    void setFrameAccurate(bool accurate) override;

private:
    void computeRange();

    Shared<Clip> source_;
    int begin_ = 0;
    int end_ = 0;
    int frameCount_ = 0;
    Shared<media::Cut> media_;
    // Declared last, destroyed first.
    WatcherMaster watchers_;
};

}  // namespace clip
