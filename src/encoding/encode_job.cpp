#include "encoding/encode_job.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "clip/frame.h"
#include "clip/io/uploader.h"
#include "clip/workspace_clip.h"
#include "encoding/codec_rules.h"
#include "util/log.h"
#include "util/ticks.h"
#include "workspace/media/media.h"

namespace encoding {

namespace {

EncodeJob::CardMaker& cardMaker() {
    static EncodeJob::CardMaker maker;
    return maker;
}

}  // namespace

std::pair<i32, i32> encodeOutputSize(u32 clipWidth, u32 clipHeight, const EncodeSettings& settings) {
    u32 width = clipWidth;
    u32 height = clipHeight;
    if (settings.resolution) std::tie(width, height) = *settings.resolution;
    if (settings.maxResolution) {
        width = std::min(width, settings.maxResolution->first);
        height = std::min(height, settings.maxResolution->second);
    }
    // libx264 and the other 4:2:0 encoders refuse odd sizes: the chroma planes are halves.
    if (videoCodecNeedsEvenSize(settings.videoCodec)) {
        width = std::max<u32>(width & ~1u, 2);
        height = std::max<u32>(height & ~1u, 2);
    }
    return {static_cast<i32>(std::min<u32>(width, 16384)), static_cast<i32>(std::min<u32>(height, 16384))};
}

ClipCreator workspaceClipCreator() {
    return [](WatcherMaster& scope, Shared<media::Media> media, ClipCreatedCallback callback) {
        if (!media) {
            callback(AsyncResult<Shared<clip::Clip>>::error("no media"));
            return;
        }
        Workspace& workspace = media->workspace();
        workspace::clipCreateAsync(workspace, scope, std::move(media), std::move(callback));
    };
}

int encodeSlotLimit(bool automatic, int manualCount, unsigned hardwareThreads) {
    if (!automatic) return manualCount > 0 ? manualCount : 1;
    if (hardwareThreads <= 1) return 1;
    if (hardwareThreads <= 6) return 2;
    if (hardwareThreads <= 12) return 3;
    return 4;
}

EncodeJob::EncodeJob(uniqptr<FrameDrawer> drawer, ClipCreator clipCreator)
    : drawer_(std::move(drawer)), clipCreator_(std::move(clipCreator)), sink_(std::make_unique<clip::io::Uploader>()) {}

EncodeJob::~EncodeJob() {
    // The pending clip creation and output callbacks must not reach a dying job.
    watchers_.cancelAll();
    if (encoder_) encoder_->requestFinish();
    encoder_.reset();
    if (sink_) sink_->finish(true);
}

void EncodeJob::configureFile(Shared<media::Media> media, std::string path, EncodeSettings settings) {
    running_ = false;
    media_ = std::move(media);
    path_ = std::move(path);
    cloud_.reset();
    cloudFileName_.clear();
    settings_ = std::move(settings);
    statusText_ = std::filesystem::path(path_).filename().string();
}

void EncodeJob::configureCloud(Shared<media::Media> media, CloudDestination destination, std::string fileName,
                               EncodeSettings settings) {
    running_ = false;
    media_ = std::move(media);
    path_.clear();
    cloud_ = std::move(destination);
    cloudFileName_ = std::move(fileName);
    settings_ = std::move(settings);
    statusText_ = cloudFileName_;
}

void EncodeJob::setSink(uniqptr<clip::io::Uploader> sink) { sink_ = std::move(sink); }

void EncodeJob::setCardMaker(CardMaker maker) { cardMaker() = std::move(maker); }

Shared<workspace::processing::TaskCard> EncodeJob::createCard(Weak<ProcessingTask> self, Workspace& workspace,
                                                              Weak<workspace::processing::TaskQueue> queue) {
    return cardMaker() ? cardMaker()(std::move(self), workspace, std::move(queue)) : nullptr;
}

void EncodeJob::fail(std::string text) {
    log::write(log::Error, "Render job failed: {}", text);
    statusText_ = std::move(text);
    failed_ = true;
}

bool EncodeJob::tick(u64 deadlineMs) {
    if (!started_) {
        started_ = true;
        start();
    }
    if (!running_) return !failed_;
    // The encoding thread may fail on its own (header, full disk): report it once it is done.
    if (encoder_->isDone() && encoder_->failed()) {
        if (!failed_) fail(encoder_->failureText());
        return false;
    }
    if (encoder_->isFinishRequested()) return true;
    if (encoder_->queueLength() > MaxQueuedFrames) return true;
    renderFrames(deadlineMs);
    return true;
}

void EncodeJob::start() {
    if (cloud_) {
        fail("Cloud uploads are not available");
        return;
    }
    running_ = false;
    nextFrame_ = 0;
    encoder_.reset();
    clipCreator_(watchers_, media_,
                 [this](AsyncResult<Shared<clip::Clip>>&& result) { onClipCreated(std::move(result)); });
}

namespace {

// Video files and cuts of them end where their pictures end.
bool hasFixedLength(clip::Clip& clip) {
    const clip::ClipKind kind = clip.kind();
    return (kind == clip::ClipKind::video || kind == clip::ClipKind::cut) && !clip.isLive();
}

}  // namespace

void EncodeJob::onClipCreated(AsyncResult<Shared<clip::Clip>>&& result) {
    if (!result.ok()) {
        fail(fmt::format("Cannot create clip: {}", result.errorText()));
        return;
    }
    clip_ = std::move(result).get();
    if (!clip_) {
        fail("Cannot create clip: no clip");
        return;
    }
    const clip::ClipSize size = clip_->size();
    std::tie(width_, height_) = encodeOutputSize(size.width, size.height, settings_);
    if (!settings_.begin) settings_.begin = 0.0f;
    if (!settings_.end) settings_.end = clip_->duration();
    begin_ = *settings_.begin;
    end_ = *settings_.end;
    // A range may reach outside its media (an event imported from another tool): only what the
    // media has is rendered, so the file ends with the media instead of repeating its last frame.
    // A live source has no end yet; a still picture or a drawing lasts as long as it is asked to.
    if (hasFixedLength(*clip_)) {
        const float length = clip_->duration();
        end_ = std::min(end_, length);
        begin_ = std::clamp(begin_, 0.0f, std::max(end_, 0.0f));
        end_ = std::max(end_, begin_);
    } else {
        begin_ = std::max(begin_, 0.0f);
    }
    clip_->seekTime(begin_);
    nextFrame_ = clip_->timeToFrame(begin_);

    Shared<Watcher> watcher = watchers_.makeWatcher();
    sink_->openFile(path_, [this, watcher](std::string error) {
        if (!watcher->isValid()) return;
        onOutputOpened(error);
    });
}

void EncodeJob::onOutputOpened(const std::string& error) {
    if (!error.empty()) {
        fail(error);
        return;
    }
    if (!openEncoder()) sink_->discard();
}

bool EncodeJob::openEncoder() {
    EncoderSetup setup;
    setup.outputName = path_;
    setup.settings = settings_;
    setup.fps = clip_->fps();
    setup.width = width_;
    setup.height = height_;
    setup.begin = begin_;
    setup.end = end_;
    setup.sink = sink_.get();
    setup.hardwareThreads = hardwareThreads_;
    setup.isCancelled = [this] { return isCancelled(); };
    encoder_ = std::make_unique<Encoder>();
    std::string error;
    if (!encoder_->open(std::move(setup), error)) {
        encoder_.reset();
        fail(std::move(error));
        return false;
    }
    running_ = true;
    return true;
}

void EncodeJob::renderFrames(u64 deadlineMs) {
    int endFrame = clip_->timeToFrame(end_);
    // The count may still shrink to what the decoder finds at the end of the stream.
    if (hasFixedLength(*clip_)) endFrame = std::min(endFrame, clip_->frameCount());
    const bool audioOn = settings_.audioBitrate.has_value();
    for (int queued = 0; queued < MaxFramesPerTick;) {
        if (!clip_->isFrameReady() || getTicksMs() > deadlineMs) return;
        const int k = nextFrame_;
        if (k >= endFrame) {
            encoder_->requestFinish();
            return;
        }
        EncoderFrame entry;
        if (!drawer_->draw(*clip_, width_, height_, settings_.burnout, entry)) return;
        drawer_->endFrame();
        Shared<clip::Frame> frame;
        clip_->acquireFrame(frame);
        nextFrame_ = k + 1;
        if (k + 1 < endFrame)
            clip_->seekFrame(k + 1);
        else
            encoder_->requestFinish();

        // A block of sound comes with several frames; only its first frame passes it on, so no
        // sound is encoded twice.
        if (audioOn && frame && !frame->sound.empty() && !(frame->soundId == lastSoundId_)) {
            lastSoundId_ = frame->soundId;
            entry.sampleCount = frame->sound.size();
            entry.samples = std::make_unique<i16[]>(frame->sound.size());
            std::copy(frame->sound.begin(), frame->sound.end(), entry.samples.get());
        }
        encoder_->push(std::move(entry));
        ++queued;
        if (encoder_->queueLength() > MaxQueuedFrames || encoder_->isFinishRequested()) return;
    }
}

workspace::processing::TaskStatus EncodeJob::status() {
    if (failed_) return workspace::processing::TaskError{statusText_};
    if (encoder_ && encoder_->isDone()) {
        if (encoder_->failed()) return workspace::processing::TaskError{encoder_->failureText()};
        return workspace::processing::TaskDone{};
    }
    return workspace::processing::TaskProgress{running_ ? progress() : 0.0f};
}

Optional<std::string> EncodeJob::outputName() {
    if (statusText_.empty()) return {};
    return statusText_;
}

u32 EncodeJob::totalFrames() {
    if (!clip_) return 0;
    if (settings_.begin && settings_.end) {
        const int frames = clip_->timeToFrame(end_) - clip_->timeToFrame(begin_);
        return frames > 0 ? u32(frames) : 0;
    }
    return u32(std::max(clip_->frameCount(), 0));
}

float EncodeJob::progress() {
    if (!running_ || !clip_) return 0.0f;
    const u32 total = totalFrames();
    if (total == 0) return encoder_ && encoder_->isDone() ? 1.0f : 0.0f;
    return std::min(1.0f, float(framesEncoded()) / float(total));
}

u64 EncodeJob::outputBytesWritten() { return sink_ ? sink_->bytesWritten() : 0; }

void EncodeJob::keepOutputAlive() {
    if (sink_) sink_->keepAlive();
}

MediaID EncodeJob::workedMediaId() const { return media_ ? media_->id() : MediaID{}; }

void EncodeJob::onCancel() {
    if (encoder_) encoder_->requestFinish();
}

}  // namespace encoding
