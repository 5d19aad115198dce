#pragma once
// The bottom bar's once-a-second indicators: the network monitor from the process-wide byte
// counters, then the live-stream dot from the open workspace's streams. The program's tick runs
// it; a test runs it with a monitor of its own.

namespace gui {
class Root;
}
class Workspace;
struct Settings;

namespace app {

class BottomBar;
class NetworkMonitor;

// Without a workspace (or a GUI root) the dot keeps its last state.
void updateBottomBarIndicators(BottomBar& bar, NetworkMonitor& monitor, const Settings& settings,
                               const Workspace* workspace, const gui::Root* root);

}  // namespace app
