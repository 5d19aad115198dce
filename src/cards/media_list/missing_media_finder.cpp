#include "cards/media_list/missing_media_finder.h"

#include "util/log.h"

struct MissingMediaFinder::P {
    explicit P(Workspace& workspace_) : workspace(workspace_) {}
    Workspace& workspace;
};

MissingMediaFinder::MissingMediaFinder() = default;
MissingMediaFinder::~MissingMediaFinder() = default;

void MissingMediaFinder::open(MissingMediaFinder& slot, Workspace& workspace) {
    slot.p_.reset();
    slot.p_ = std::make_unique<P>(workspace);
    log::write(log::Info, "Missing media finder: no search in this build, nothing found");
}
