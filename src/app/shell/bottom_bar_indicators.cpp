#include "app/shell/bottom_bar_indicators.h"

#include <vector>

#include "app/shell/bottom_bar.h"
#include "app/shell/livestream_indicator.h"
#include "app/shell/network_monitor.h"
#include "program/settings.h"
#include "util/network_stats.h"

namespace app {

void updateBottomBarIndicators(BottomBar& bar, NetworkMonitor& monitor, const Settings& settings,
                               const Workspace* workspace, const gui::Root* root) {
    bar.setNetworkMonitor(
        monitor.sample(settings.show_network_monitor, networkBytesSent.load(), networkBytesReceived.load()));
    if (workspace && root) {
        const std::vector<LiveStreamLoad> streams = liveStreamLoads(*workspace);
        bar.setLivestreamStatus(livestreamStatus(streams, *root));
    }
}

}  // namespace app
