#include <algorithm>

#include "workspace/host.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/workspace.h"

void Workspace::removeZemlinkClient(const Shared<zemlink::client::Client>& client) {
    std::erase(zemlinkClients_, client);
}

void Workspace::openZemlinkDashboard() {
    zemlinkDashboard_.reset();
    zemlinkDashboard_ = host_->createZemlinkDashboard(*this, [this, watcher = watchers_.makeWatcher()] {
        if (!watcher->isValid()) return;
        zemlinkDashboard_.reset();
    });
}

void Workspace::closeZemlinkDashboard() { zemlinkDashboard_.reset(); }
