#include "encoding/encode_jobs_tick.h"

#include <thread>

#include "util/log.h"
#include "util/ticks.h"
#include "workspace/workspace.h"

namespace encoding {

std::vector<Shared<EncodeJob>> tickEncodeJobs(Workspace& workspace, int slotLimit, u64 budgetMs) {
    std::vector<Shared<EncodeJob>> failed;
    const u64 start = getTicksMs();
    const u64 deadline = start + budgetMs;
    const std::size_t count = workspace.processingTaskCount();
    int position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const u64 now = getTicksMs();
        if (now > deadline) {
            log::write(log::Debug, "reached deadline {}ms (process time: {}ms in this frame)", budgetMs, now - start);
            break;
        }
        Shared<EncodeJob> job = std::dynamic_pointer_cast<EncodeJob>(workspace.processingTaskAt(i).lock());
        if (!job) continue;
        if (position++ < slotLimit) {
            job->setWaiting(false);
            if (!job->tick(deadline)) failed.push_back(job);
        } else {
            job->setWaiting(true);
        }
    }
    for (const Shared<EncodeJob>& job : failed) workspace.processingTaskRemove(job.get());
    return failed;
}

int automaticEncodeSlotLimit() {
    static const int limit = [] {
        const int value = encodeSlotLimit(true, 0, std::thread::hardware_concurrency());
        log::write(log::Debug, "Max concurrent encoding videos count set to {}.", value);
        return value;
    }();
    return limit;
}

}  // namespace encoding
