#pragma once
// clip::Audio: a sound file played in a 30 frames-per-second time base. It has no picture; each
// acquireFrame decodes up to the playhead and hands over the sound decoded since the previous
// call as interleaved 16-bit stereo at 48000 Hz. Decoding runs synchronously on the caller's
// thread, straight from the file's path (local files only).

#include "clip/clip.h"
#include "util/co/task.h"
#include "util/expected.h"

namespace media {
class File;
}

namespace clip {

class Audio final : public Clip {
public:
    explicit Audio(Workspace& workspace);
    ~Audio() override;

    // Opens the file (closing what was open). Never suspends. Errors: "Cannot open source file",
    // "Could not find stream info", "Cannot find any audio stream", "Unsupported audio codec",
    // "Cannot open audio codec".
    co::Task<Expected<EmptyType, ErrorData>> load(Shared<media::File> file);

    ClipKind kind() const override { return ClipKind::audio; }
    void update() override {}
    int frameCount() override;
    // Seeks f / 30 + 0.005 seconds, so that the time lands inside the frame.
    bool seekFrame(int frame) override;
    // Only records the target; the next acquireFrame moves there.
    bool seekTime(float seconds) override;
    int currentFrame() override;
    float currentTime() override;
    float duration() override;
    ClipSize size() override { return {}; }
    bool isFrameReady() override { return true; }
    float fps() override { return FramesPerSecond; }
    // Decodes up to the playhead; `out` receives a new frame with the sound decoded since the last
    // call (and a new sound id), or without sound. False at the end of the file or on an error.
    bool acquireFrame(Shared<Frame>& out) override;
    // Nothing to draw; answers drawn.
    RenderResult render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) override;
    Shared<media::Media> media() override;
    bool isAudioOnly() override { return true; }

    static constexpr float FramesPerSecond = 30.0f;

    struct P;

private:
    // One advance step: seek handling, then decoding up to the playhead; `out` may be null when
    // the step only catches up (the decoded sound is then not converted).
    bool advance(Shared<Frame>* out);

    uniqptr<P> p_;
};

}  // namespace clip
