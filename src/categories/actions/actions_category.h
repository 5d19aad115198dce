#pragma once
// The actions category: the screen on which the analyst finds the tagged events of the whole
// workspace by tag, label, player, team and media chips, a grid of labels an event must all carry
// and a text in the events' comments; the results show as cells 50 to a page, play in the
// program's video player, queue up for autoplay and turn into cut media. The category takes the
// workspace's ActionsState over when it is made and writes it back when it goes, so a workspace
// shows the same chips, label grid and page after the analyst comes back.

#include "app/categories/category.h"
#include "util/types.h"

class Workspace;

namespace app {
class Program;
}

namespace category {

class Actions final : public app::Category {
public:
    struct P;

    // Raises "Cannot fetch element {}" when the layout lacks a widget of the screen.
    Actions(app::Program& program, Workspace& workspace);
    ~Actions() override;

    P& state() { return *p_; }

private:
    uniqptr<P> p_;
};

}  // namespace category
