#pragma once
// Stand-in for the processing task of one stored cloud analysis until the analysis subsystem
// lands: it carries the identity of its analysis_tasks row; its progress is the analysis
// client's business.

#include "program/processing/processing_task.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/processing/media_bound_task.h"

namespace workspace::processing {

class AnalysisTask final : public ProcessingTask, public MediaBoundTask {
public:
    AnalysisTask(MediaID target, Optional<Uuid> stripUuid) : target_(target), stripUuid_(stripUuid) {}

    TaskStatus status() override { return TaskProgress{0.0f}; }
    MediaID workedMediaId() const override { return target_; }

    const Uuid& uuid() const { return uuid_; }
    void setUuid(const Uuid& uuid) { uuid_ = uuid; }
    const Optional<Uuid>& stripUuid() const { return stripUuid_; }

private:
    MediaID target_;
    Optional<Uuid> stripUuid_;
    Uuid uuid_;
};

}  // namespace workspace::processing
