#pragma once
// The changelog popup: asks the update service for the changelog and shows it in a popup window,
// one foldable group per version, the newest open and the older ones folded. A popup window over
// the main window; the category stays unchanged.

#include <string_view>

#include "gui/popups/popup.h"
#include "util/co/watcher.h"

namespace gui {
class Flow;
class Widget;
}  // namespace gui

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace app {

class Program;

class PopupChangelog final : public gui::Popup {
public:
    // Shows "LOADING" and sends the request; raises "Cannot fetch element flow_changelog" when the
    // layout lacks the flow.
    PopupChangelog(gui::Widget& parent, Program& program);
    // Cancels a pending request: its reply is never delivered afterwards.
    ~PopupChangelog() override;

private:
    // The request and its reply handler.
    WatcherMaster watchers_;
    Program* program_;
};

// The failure text of the changelog request.
inline constexpr std::string_view kChangelogFailure = "Failed to connect or invalid response";

// Replaces the flow's children with the decoded changelog: a text with what precedes the first
// version, then one group box per version (titled with it, holding its lines), only the first
// one open. Without a version header, one text holds every line.
void showChangelog(gui::Flow& flow, std::string_view decodedText);

// The widgets the changelog popup fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract changelogPopupLayoutContract();

}  // namespace app
