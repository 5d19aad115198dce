#pragma once
// visual::PitchPointsView: a pitch view with one small clickable button on every marking point
// of its pitch, so that points can be picked with the mouse. The owner may give each point's
// button a colour of its own; colours are kept by point identity and survive rebuilds (and the
// point). The buttons follow the pitch's points as of the last rebuild, which each layout of the
// view posts to the window's queue. (The statistics chart's gui::PitchPointsView is another class.)
//
//   auto view = gui::makeChild<visual::PitchPointsView>(parent);
//   view->setPitch(pitch);
//   view->onPointClicked.subscribe(scope, [](const Shared<visual::PitchPoint>& point) { ... });

#include <map>
#include <vector>

#include "gui/charts/pitch_view_base.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

namespace gui {
class Button;
}

namespace visual {

struct PitchPoint;

class PitchPointsView final : public gui::PitchViewBase {
public:
    // A point's button is this wide and high, centred on the point.
    static constexpr float ButtonSize = 20.0f;

    struct ButtonNode {
        Weak<PitchPoint> point;
        gui::Button* button = nullptr;
    };

    explicit PitchPointsView(const Shared<gui::Widget>& parent);
    ~PitchPointsView() override;

    // The base's ground and picture, then the container of the buttons above them.
    void init() override;
    // Each layout of the pitch posts a rebuild of the buttons.
    void pitchLaidOut() override;

    // Stored for the point (replacing an earlier colour) and, when its button exists and the
    // point lives, set on the button at once.
    void setPointColor(const PitchPoint* point, Vec4f rgba);
    // Posts rebuildButtons to the window's queue; it is dropped when the view is gone by then.
    void requestRebuild();
    // One button per point of the pitch, in the pitch's order.
    void rebuildButtons();

    const std::vector<ButtonNode>& buttons() const { return buttons_; }
    gui::Widget* container() const { return container_.get(); }
    // What a click with the mouse button (1 left, 3 right) on the node's button emits.
    void clickNode(const ButtonNode& node, int mouseButton);

    // A left click on a point's button (an empty point when the point died meanwhile).
    Signal<const Shared<PitchPoint>&> onPointClicked;
    // The same for the right button.
    Signal<const Shared<PitchPoint>&> onPointRightClicked;

private:
    std::vector<ButtonNode> buttons_;
    std::map<const PitchPoint*, Vec4f> colours_;
    Shared<gui::Widget> container_;
    // Last, so that posted rebuilds and button callbacks stop first.
    WatcherMaster watchers_;
};

}  // namespace visual
