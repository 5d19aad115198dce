#include "app/shell/livestream_indicator.h"

#include <algorithm>

#include "gui/root.h"

namespace app {

namespace {
const char* statusColorName(u32 kind) {
    switch (kind) {
        case 1: return "yellow";
        case 2: return "green";
        default: return "red";
    }
}
}  // namespace

BottomBar::LivestreamStatus livestreamStatus(std::span<const LiveStreamLoad> streams, const gui::Root& root) {
    if (streams.empty()) return {};
    u32 lowest = 2;
    bool overloaded = false;
    for (const LiveStreamLoad& stream : streams) {
        lowest = std::min(lowest, stream.statusKind);
        overloaded = overloaded || stream.queuedPackets > kOverloadedPackets ||
                     stream.queuedWriterBytes > kOverloadedWriterBytes;
    }
    if (overloaded) return {{1.0f, 0.5f, 0.0f}, true};
    const Vec4f color = root.getColorVec4(statusColorName(lowest));
    return {{color.x, color.y, color.z}, true};
}

std::vector<LiveStreamLoad> liveStreamLoads(const Workspace&) { return {}; }

}  // namespace app
