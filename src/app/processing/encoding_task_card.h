#pragma once
// The card of an encoding task: frames rendered of the total, the output's size, its upload
// speed when the output goes to the cloud, and the frame rate measured over five seconds.

#include "app/processing/task_card.h"

namespace workspace::processing {

class EncodingTaskCard final : public TaskCard {
public:
    EncodingTaskCard(Workspace* workspace, Weak<TaskQueue> queue, Weak<ProcessingTask> task, Clock clock = {});

    // The base tick, then the encoder's progress, the upload speed and the frame rate.
    void tick() override;
    // The output's name; empty before the encoder has one.
    std::string name() override;
    std::string icon() override { return "icons/media_video.webp"; }
    std::string_view title() override;
    TaskCardStatus statusText() override;

    // Frames per second over the last five-second sample.
    float fps() const { return fps_; }

private:
    u64 lastFpsSampleTime_;
    u32 lastFpsSampleFrames_ = 0;
    float fps_ = 0;
};

}  // namespace workspace::processing
