#pragma once
// A render job: one media of the workspace into one video file. The program frame ticks it on
// the main thread; each tick draws a few of the clip's frames (through the job's frame drawer),
// queues their pixels with the clip's sound for the encoding pipeline, which runs on the job's
// own threads. It is a processing task: the processing manager shows its card and cancels it.

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "clip/clip.h"
#include "encoding/encode_settings.h"
#include "encoding/encoder.h"
#include "program/processing/encoding_task_readout.h"
#include "program/processing/processing_task.h"
#include "util/co/watcher.h"
#include "util/uuid.h"
#include "workspace/processing/media_bound_task.h"

namespace media {
class Media;
}
namespace clip::io {
class Uploader;
}

namespace encoding {

// Draws the clip's current frame at the output size (with the media's burned-in text when
// asked) and hands back its RGBA pixels. The program draws through OpenGL and reads the render
// target back; tests hand plain pixels.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // False when the frame cannot be drawn yet: the job tries the same frame at the next tick.
    virtual bool draw(clip::Clip& clip, i32 width, i32 height, bool burnout, EncoderFrame& out) = 0;
    // Called once after each frame drawn.
    virtual void endFrame() {}
};

using ClipCreatedCallback = Func<void(AsyncResult<Shared<clip::Clip>>&&)>;
// Starts making the media's clip; the callback runs later on the main thread while `scope`
// lives. The program uses workspace::clipCreateAsync.
using ClipCreator = Func<void(WatcherMaster& scope, Shared<media::Media> media, ClipCreatedCallback callback)>;

// The program's clip creation: workspace::clipCreateAsync on the media's own workspace.
ClipCreator workspaceClipCreator();

// Where a render for the cloud goes, as the cloud browser reports it: a 16-byte location and an
// optional 16-byte value, handed to the upload unchanged.
struct CloudDestination {
    std::array<u8, 16> location{};
    Optional<std::array<u8, 16>> value;
};

class EncodeJob final : public workspace::processing::ProcessingTask,
                        public workspace::processing::EncodingTaskReadout,
                        public workspace::processing::MediaBoundTask {
public:
    // Frames a job may keep ahead of its encoder, and frames drawn per tick.
    static constexpr size_t MaxQueuedFrames = 50;
    static constexpr int MaxFramesPerTick = 11;

    EncodeJob(uniqptr<FrameDrawer> drawer, ClipCreator clipCreator);
    // Waits for the encoding thread (it encodes what is queued), then ends the output as
    // cancelled unless it was finished.
    ~EncodeJob() override;

    // Keeps the media, the output path and a copy of the settings; the status text becomes the
    // path's file name.
    void configureFile(Shared<media::Media> media, std::string path, EncodeSettings settings);
    // The same for an upload to the cloud under `fileName`. This build has no cloud uploads: the
    // job then fails at its start with "Cloud uploads are not available".
    void configureCloud(Shared<media::Media> media, CloudDestination destination, std::string fileName,
                        EncodeSettings settings);
    // The file written (empty for the cloud) and the cloud destination (none for a file).
    const std::string& outputPath() const { return path_; }
    const Optional<CloudDestination>& cloudDestination() const { return cloud_; }
    const std::string& cloudFileName() const { return cloudFileName_; }
    const EncodeSettings& settings() const { return settings_; }
    const Shared<media::Media>& media() const { return media_; }
    // The output sink; a plain file sink unless a test sets its own before the first tick.
    void setSink(uniqptr<clip::io::Uploader> sink);
    // The machine's hardware threads as the encoder sees them; 0 asks the system.
    void setHardwareThreads(unsigned count) { hardwareThreads_ = count; }
    void setSingleItem(bool single) { singleItem_ = single; }
    bool singleItem() const { return singleItem_; }

    // One frame of work; false once the job has failed (its status text says why).
    bool tick(u64 deadlineMs);
    void setWaiting(bool waiting) { waiting_ = waiting; }
    bool isWaiting() const { return waiting_; }

    bool hasFailed() const { return failed_; }
    bool isDone() const { return encoder_ && encoder_->isDone() && !encoder_->failed(); }
    const std::string& statusText() const { return statusText_; }
    // The output size chosen when the clip arrived.
    std::pair<i32, i32> outputSize() const { return {width_, height_}; }
    u32 framesEncoded() const { return encoder_ ? encoder_->framesEncoded() : 0; }

    // ProcessingTask
    workspace::processing::TaskStatus status() override;
    Shared<workspace::processing::TaskCard> createCard(Weak<ProcessingTask> self, Workspace& workspace,
                                                       Weak<workspace::processing::TaskQueue> queue) override;
    // The program sets how its cards are made (the card lives above this library).
    using CardMaker = std::function<Shared<workspace::processing::TaskCard>(Weak<ProcessingTask>, Workspace&,
                                                                            Weak<workspace::processing::TaskQueue>)>;
    static void setCardMaker(CardMaker maker);

    // EncodingTaskReadout
    Optional<std::string> outputName() override;
    bool isQueued() override { return waiting_; }
    u32 framesRendered() override { return framesEncoded(); }
    u32 totalFrames() override;
    float progress() override;
    u64 outputBytesWritten() override;
    bool outputSendsToCloud() override { return cloud_.has_value(); }
    void keepOutputAlive() override;

    // MediaBoundTask
    MediaID workedMediaId() const override;

protected:
    void onCancel() override;

private:
    void start();
    void onClipCreated(AsyncResult<Shared<clip::Clip>>&& result);
    void onOutputOpened(const std::string& error);
    bool openEncoder();
    void fail(std::string text);
    void renderFrames(u64 deadlineMs);

    uniqptr<FrameDrawer> drawer_;
    ClipCreator clipCreator_;
    Shared<media::Media> media_;
    std::string path_;
    Optional<CloudDestination> cloud_;
    std::string cloudFileName_;
    EncodeSettings settings_;
    uniqptr<clip::io::Uploader> sink_;
    // Declared after the sink: destroyed first, as it writes into it.
    uniqptr<Encoder> encoder_;
    Shared<clip::Clip> clip_;
    std::string statusText_;
    unsigned hardwareThreads_ = 0;
    bool singleItem_ = true;
    bool started_ = false;
    bool running_ = false;
    bool failed_ = false;
    bool waiting_ = false;
    i32 width_ = 0;
    i32 height_ = 0;
    float begin_ = 0;
    float end_ = 0;
    int nextFrame_ = 0;
    Uuid lastSoundId_;
    WatcherMaster watchers_;
};

// The output size for a clip of `clipWidth` x `clipHeight`: `resolution` replaces it,
// `maxResolution` clamps width and height each on its own; 4:2:0 codecs get even sizes.
std::pair<i32, i32> encodeOutputSize(u32 clipWidth, u32 clipHeight, const EncodeSettings& settings);

// How many render jobs may work at once: with the automatic count 1 for one hardware thread, 2
// for 2 to 6, 3 for 7 to 12 and 4 beyond; else the manual count, where 0 means 1.
int encodeSlotLimit(bool automatic, int manualCount, unsigned hardwareThreads);

}  // namespace encoding
