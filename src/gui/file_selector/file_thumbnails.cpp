#include "gui/file_selector/file_thumbnails.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "util/worker_pool.h"

namespace gui {

void makeFileThumbnail(const std::string&, ::Image& out, i32) { out = ::Image{}; }

struct FileThumbnails::State {
    FileThumbnailMaker maker;
    // Set while the work is being stopped: jobs starting meanwhile end at once.
    std::atomic<bool> closing{false};
    std::atomic<u64> pendingJobs{0};
    // Guards pending; the post to the pool happens under it, so tickets and jobs keep one order.
    std::mutex pendingLock;
    std::deque<std::pair<u64, std::string>> pending;
    std::mutex resultLock;
    std::vector<std::pair<u64, ::Image>> results;
    u64 nextTicket = 1;

    // Worker thread: takes the oldest ticket, so that whichever worker runs, the picture is made
    // for the file of the ticket it carries.
    void runJob() {
        struct Done {
            std::atomic<u64>& count;
            ~Done() { count.fetch_sub(1, std::memory_order_acq_rel); }
        } done{pendingJobs};
        if (closing.load(std::memory_order_acquire)) return;
        std::pair<u64, std::string> ticket;
        {
            std::lock_guard lock(pendingLock);
            if (pending.empty()) return;
            ticket = std::move(pending.front());
            pending.pop_front();
        }
        ::Image picture;
        maker(ticket.second, picture, FileThumbnailWidth);
        if (!picture.pixels || picture.width <= 0 || picture.height <= 0) return;
        std::lock_guard lock(resultLock);
        results.emplace_back(ticket.first, std::move(picture));
    }
};

FileThumbnails::FileThumbnails(FileThumbnailMaker maker, WorkerPool* worker)
    : state_(std::make_shared<State>()), worker_(worker ? worker : &getGlobalWorker()) {
    state_->maker = maker ? std::move(maker) : FileThumbnailMaker(makeFileThumbnail);
}

FileThumbnails::~FileThumbnails() { stop(); }

u64 FileThumbnails::request(std::string path) {
    std::lock_guard lock(state_->pendingLock);
    const u64 ticket = state_->nextTicket++;
    state_->pending.emplace_back(ticket, std::move(path));
    state_->pendingJobs.fetch_add(1, std::memory_order_acq_rel);
    worker_->post([state = state_] { state->runJob(); });
    return ticket;
}

void FileThumbnails::drain(Apply apply) {
    std::vector<std::pair<u64, ::Image>> ready;
    {
        std::lock_guard lock(state_->resultLock);
        ready.swap(state_->results);
    }
    for (auto& [ticket, picture] : ready) apply(ticket, picture);
}

void FileThumbnails::stop(u32 timeoutMs) {
    state_->closing.store(true, std::memory_order_release);
    {
        std::lock_guard lock(state_->pendingLock);
        state_->pending.clear();
    }
    // Jobs not yet started end at once; only pictures being made now are waited for, and not
    // without end: a stalled file must not freeze the GUI.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (state_->pendingJobs.load(std::memory_order_acquire) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    {
        std::lock_guard lock(state_->resultLock);
        state_->results.clear();
    }
    state_->closing.store(false, std::memory_order_release);
}

u64 FileThumbnails::pendingJobs() const { return state_->pendingJobs.load(std::memory_order_acquire); }

}  // namespace gui
