// clip::Cut: position translation over the inner video.

#include "clip/cut.h"

#include <algorithm>

#include "clip/video.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"

namespace clip {

Cut::Cut(Workspace& workspace) : Clip(workspace), source_(std::make_shared<Video>(workspace)) {}

Cut::~Cut() {
    // The scope goes first, then the media, then the source.
    watchers_.cancelAll();
    media_.reset();
    source_.reset();
}

co::Task<Expected<EmptyType, ErrorData>> Cut::load(Shared<media::Cut> cut) {
    Shared<media::File> file = cut->submedia();
    if (!file) co_return makeError("Failed to get media file from cut");
    media_ = std::move(cut);
    // A cut never plays a live stream.
    auto* video = static_cast<Video*>(source_.get());
    AsyncResult<Shared<Clip>> loaded = co_await video->load(std::move(file), Weak<StreamingVideo>(), false);
    if (!loaded) co_return makeError(loaded.errorText());
    source_ = std::move(loaded).get();
    computeRange();
    co_return EmptyType{};
}

void Cut::computeRange() {
    if (!source_ || !media_) return;
    const float rate = source_->fps();
    // A range reaching outside the video (an imported event) plays only what the video has.
    const int sourceFrames = std::max(source_->frameCount(), 0);
    begin_ = std::clamp(static_cast<int>(media_->cutBegin() * rate), 0, sourceFrames);
    // An end before the begin would give a negative length: the cut is then empty.
    end_ = std::clamp(static_cast<int>(media_->cutEnd() * rate), begin_, sourceFrames);
    frameCount_ = end_ - begin_;
    seekFrame(0);
}

FrameAudio Cut::frameAudio(int frame) { return static_cast<Video*>(source_.get())->frameAudio(frame + begin_); }

void Cut::update() {
    if (source_) source_->update();
}

bool Cut::seekFrame(int frame) { return source_->seekFrame(std::min(frame + begin_, end_)); }

int Cut::currentFrame() { return std::max(source_->currentFrame() - begin_, 0); }

float Cut::currentTime() { return source_->currentTime() - static_cast<float>(begin_) / source_->fps(); }

float Cut::duration() { return static_cast<float>(frameCount_) / source_->fps(); }

ClipSize Cut::size() { return source_->size(); }

bool Cut::isFrameReady() { return source_->isFrameReady(); }

float Cut::fps() { return source_->fps(); }

bool Cut::acquireFrame(Shared<Frame>& out) { return source_->acquireFrame(out); }

RenderResult Cut::render(Renderer& renderer, Framebuffer& target, const RenderOptions& options) {
    return source_->render(renderer, target, options);
}

Shared<media::Media> Cut::media() { return media_; }

void Cut::setBufferWindow(Optional<int> behind, Optional<int> ahead) {
    if (source_) source_->setBufferWindow(behind, ahead);
}

void Cut::setFrameAccurate(bool accurate) {
    if (source_) source_->setFrameAccurate(accurate);
}

}  // namespace clip
