#pragma once
// The video kind of clip: a media file decoded with FFmpeg around the current position on a
// "Video decoder" thread of its own. Loading opens the bytes (clip::io::Downloader), probes the
// container on a short thread and starts the decoder; afterwards the GUI side only moves the
// position and looks into the frame store, never waiting for decoding.

#include <string>
#include <vector>

#include "clip/clip.h"
#include "util/co/task.h"
#include "util/expected.h"
#include "util/uuid.h"

class StreamingVideo;

namespace media {
class File;
}

namespace clip {

namespace io {
class ByteSource;
}

// The sound of one stored frame: samples (stereo, 48000 Hz, interleaved), their count, and the
// frame's sound id (nil when the frame has none).
struct FrameAudio {
    std::vector<i16> samples;
    std::size_t length = 0;
    Uuid soundId;
};

class Video final : public Clip {
public:
    class Decoder;
    struct ViewState;

    explicit Video(Workspace& workspace);
    // Stops the decoder; it is freed once its thread has let go of it. The GL textures are
    // released through the program's event queue.
    ~Video() override;

    // Loads the media's file (the clip must already be held by a shared reference). Yields the
    // clip, or the text of what failed.
    co::Task<AsyncResult<Shared<Clip>>> load(Shared<media::File> media, Weak<StreamingVideo> liveSource,
                                             bool ignoreLive);
    // The same with the bytes taken from `source` instead of the media's path.
    co::Task<AsyncResult<Shared<Clip>>> loadFromSource(Shared<media::Media> media, Shared<io::ByteSource> source);

    ClipKind kind() const override { return ClipKind::video; }
    void update() override;
    int frameCount() override;
    bool seekFrame(int frame) override;
    int currentFrame() override;
    float currentTime() override;
    float duration() override;
    ClipSize size() override;
    bool isFrameReady() override;
    Optional<float> seekProximity() override;
    float fps() override;
    bool acquireFrame(Shared<Frame>& out) override;
    RenderResult render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) override;
    Shared<media::Media> media() override;
    bool isLive() override;
    void setBufferWindow(Optional<int> behind, Optional<int> ahead) override;
    void setFrameAccurate(bool accurate) override;
    void stop() override;

    // render with the caller's projection bounds (a zoomed part of the picture).
    RenderResult renderRegion(Renderer& renderer, Framebuffer& target, float left, float right, float top,
                              float bottom);
    // The sound of the stored frame at exactly that index.
    FrameAudio frameAudio(int frame);
    void setLiveSource(Weak<StreamingVideo> source);

    // What loading found, for information panels and tests.
    int rotation() const;
    bool madeByProgram() const;
    float sampleAspectRatio() const;
    // The video decoder's own thread count as FFmpeg chose it.
    int decoderThreadCount() const;
    // Frames in the store and the bytes of their pictures.
    std::size_t storedFrameCount();
    std::size_t storedFrameBytes();

private:
    Shared<Decoder> decoder_;
    uniqptr<ViewState> view_;
};

}  // namespace clip
