#include "app/processing/encoding_task_card.h"

#include <fmt/format.h>

#include "program/processing/encoding_task_readout.h"

namespace workspace::processing {

namespace {

constexpr u64 kFpsSampleMs = 5000;

}  // namespace

EncodingTaskCard::EncodingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock)
    : TaskCard(workspace, std::move(queue), std::move(task), std::move(clock)), lastFpsSampleTime_(nowMs()) {}

void EncodingTaskCard::tick() {
    TaskCard::tick();
    Shared<EncodingTaskReadout> encoder = lockTaskAs<EncodingTaskReadout>();
    if (!encoder) return;
    encoder->keepOutputAlive();
    // Stored also while the window is hidden: the processing manager averages it.
    setProgress(encoder->progress());
    if (encoder->outputSendsToCloud()) sampleSpeed(encoder->outputBytesWritten());

    if (lastFpsSampleTime_ + kFpsSampleMs < nowMs()) {
        lastFpsSampleTime_ += kFpsSampleMs;
        const u32 frames = encoder->framesRendered();
        // Unsigned on purpose: a count that went down shows as a huge rate, not a negative one.
        const u32 rendered = frames - lastFpsSampleFrames_;
        fps_ = static_cast<float>(static_cast<double>(rendered) / 5.0);
        lastFpsSampleFrames_ = frames;
    }
}

std::string EncodingTaskCard::name() {
    Shared<EncodingTaskReadout> encoder = lockTaskAs<EncodingTaskReadout>();
    if (!encoder) return {};
    return encoder->outputName().value_or(std::string{});
}

std::string_view EncodingTaskCard::title() {
    if (!lockTaskAs<EncodingTaskReadout>()) return {};
    return "ENCODING";
}

TaskCardStatus EncodingTaskCard::statusText() {
    Shared<EncodingTaskReadout> encoder = lockTaskAs<EncodingTaskReadout>();
    if (!encoder) return {};
    TaskCardStatus status;
    // Only a waiting encoding can be moved to run next.
    status.canMoveToFront = encoder->isQueued();
    const double mebibytes = static_cast<double>(encoder->outputBytesWritten() >> 20);
    // Cut in float, as measured: 127 frames in five seconds show as 25.4, not 25.3.
    const float shownFps = static_cast<float>(static_cast<i64>(fps_ * 10.0f)) / 10.0f;
    status.text = fmt::format("{}: {}/{}\n{}: {} MiB\n{}FPS: {}", translate("VIDEO_ENCODER.FRAMES_RENDERED"),
                              encoder->framesRendered(), encoder->totalFrames(), translate("MEDIA_LIST.FILE_SIZE"),
                              mebibytes, speedLine("VIDEO_ENCODER.UPLOAD_SPEED"), shownFps);
    return status;
}

}  // namespace workspace::processing
