#pragma once
// assembling::ManagerContext: one playback of a montage (one per montage clip): its current
// frame (−1 before the first step), one StripContext per strip made on first use, the sound taken
// from strips and not yet mixed, and the strip contexts still loading a clip. Always made as a
// shared object by Manager::getContext. Main thread only.

#include <unordered_map>
#include <vector>

#include "util/co/watcher.h"
#include "util/types.h"

namespace assembling {

class Manager;
class Strip;
class StripContext;

class ManagerContext : public std::enable_shared_from_this<ManagerContext> {
public:
    explicit ManagerContext(Manager& manager) : manager(manager) {}
    ~ManagerContext();
    ManagerContext(const ManagerContext&) = delete;
    ManagerContext& operator=(const ManagerContext&) = delete;

    // The strip's context, made on first use; raises std::bad_weak_ptr unless this context is
    // held by a shared pointer.
    Shared<StripContext> getStripContext(Strip& strip);
    // Drops the strip's context and its pending sound.
    void forgetStrip(const Strip& strip);
    // frame ÷ frame rate, −1 included.
    float currentTime() const;
    // Live entries of pendingLoads; expired ones are erased on the way.
    std::size_t pendingLoadCount();

    Manager& manager;
    std::unordered_map<const Strip*, Shared<StripContext>> stripContexts;
    i64 frame = -1;
    WatcherMaster watcher;
    std::vector<Weak<StripContext>> pendingLoads;
    std::unordered_map<const Strip*, std::vector<i16>> audioBuffers;
    // Frame records that received sound: picks each record's whole-stereo share of an odd
    // frame's worth.
    u64 audioRecordsMixed = 0;
};

}  // namespace assembling
