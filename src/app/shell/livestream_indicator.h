#pragma once
// The bottom bar's live-stream dot, worked out once a second from the open workspace's streams:
// hidden without streams; orange while a stream falls behind (its packet queue or its writer
// overloaded); else the colour of the worst stream status.

#include <span>
#include <vector>

#include "app/shell/bottom_bar.h"
#include "util/types.h"

class Workspace;
namespace gui {
class Root;
}

namespace app {

// What the dot needs of one running live stream.
struct LiveStreamLoad {
    // 0 failed (red), 1 starting (yellow), 2 and above streaming (green).
    u32 statusKind = 2;
    u64 queuedPackets = 0;
    u64 queuedWriterBytes = 0;
};

// A stream falls behind with more than this many packets queued or bytes waiting to be written.
inline constexpr u64 kOverloadedPackets = 1000;
inline constexpr u64 kOverloadedWriterBytes = 22'020'095;

// The dot for these streams; the status colours are the root's theme colours.
BottomBar::LivestreamStatus livestreamStatus(std::span<const LiveStreamLoad> streams, const gui::Root& root);

// Stand-in until the live-stream recorder exists: no workspace runs a stream yet.
std::vector<LiveStreamLoad> liveStreamLoads(const Workspace& workspace);

}  // namespace app
