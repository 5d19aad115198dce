#include "workspace/background_jobs.h"

namespace workspace {

bool BackgroundJobs::run(Func<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        ++running_;
    }
    struct Done {
        BackgroundJobs& jobs;
        ~Done() {
            std::lock_guard lock(jobs.mutex_);
            if (--jobs.running_ == 0) jobs.idle_.notify_all();
        }
    } done{*this};
    job();
    return true;
}

void BackgroundJobs::close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    idle_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace workspace
