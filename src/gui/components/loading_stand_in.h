#pragma once
// Stand-in for the toolkit's loading indicator (gui::Loading, widget kind "loading"), which is not
// written yet: a spinner of eight dots that turns once a second while its animation runs, drawn
// over the widget's own rectangle. The components that show a spinner while their content is
// fetched use it until the real widget arrives.

#include "gui/widget.h"
#include "util/math/generic_vec.h"

template <class... Args>
class SignalConnection;

namespace gui {

class LoadingStandIn : public Widget {
public:
    explicit LoadingStandIn(const Shared<Widget>& parent);
    ~LoadingStandIn() override;

    WidgetType getType() const override { return WidgetType::Loading; }
    void draw(Painter& painter) override;

    // Redraws on every tick from now on.
    void startAnimation();
    bool isAnimating() const;

    Vec4f color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    uniqptr<SignalConnection<>> tick_;
};

}  // namespace gui
