#include "workspace/stand_ins/analysis_cache.h"

#include "util/co/coro.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

co::Task<void> refreshCache() {
    log::write(log::Debug, "Refreshing the analysis cache");
    co_return;
}

}  // namespace

void AnalysisCache::refreshIfLoggedIn() {
    if (!workspace_.host().analysisOptionsEnabled() || !workspace_.cloudConnection().isLoggedIn()) return;
    ++refreshCount_;
    workspace_.taskRunner()->startTask(refreshCache());
}

}  // namespace workspace
