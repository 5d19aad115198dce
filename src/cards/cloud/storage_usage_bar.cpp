#include "cards/cloud/storage_usage_bar.h"

#include "util/log.h"

namespace cloud {

uniqptr<StorageUsageBar> createStorageUsageBar(gui::Widget&, Workspace&, StorageUsageBarOptions, Func<void()>,
                                               Func<void(CloudFile)>) {
    log::write(log::Info, "Cloud browser: no cloud client in this build, nothing to browse");
    return std::make_unique<StorageUsageBar>();
}

}  // namespace cloud
