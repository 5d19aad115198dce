#pragma once
// Stand-in for the cloud browsing window (the storage use bar with its browser) until the cloud
// cards land: the program has no cloud client yet, so the window opens nothing, never picks a
// file and never reports closing. Callers keep the returned object in their slot as they will
// keep the real window.

#include <string>

#include "util/types.h"

class Workspace;
namespace gui {
class Widget;
}

namespace cloud {

// A file of the user's cloud storage that the browser hands back.
struct CloudFile {
    std::string uuid;
    std::string name;
};

struct StorageUsageBarOptions {
    // The browser offers picking files (the import from the cloud), not only the use bar.
    bool pickFiles = true;
};

class StorageUsageBar {
public:
    virtual ~StorageUsageBar() = default;
};

// The cloud browsing window on the top widget `top` for the workspace; `onClosed` runs when the
// user closes it, `onPicked` with the file the user picks.
uniqptr<StorageUsageBar> createStorageUsageBar(gui::Widget& top, Workspace& workspace, StorageUsageBarOptions options,
                                               Func<void()> onClosed, Func<void(CloudFile)> onPicked);

}  // namespace cloud
