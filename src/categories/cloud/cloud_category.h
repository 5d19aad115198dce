#pragma once
// The cloud category: the login card while the workspace's cloud connection holds no token, the
// account dashboard while it does, in the category panel. A card that reports a login or a
// logout is swapped for the other one at the workspace runner's next poll, never from inside the
// card's own callback, and not at all once the category is gone.

#include "app/categories/category.h"
#include "util/types.h"

class CardCloudDashboard;
class CardCloudLogin;
class Workspace;
namespace app {
class Program;
}

namespace category {

class Cloud final : public app::Category {
public:
    struct State;

    // Sets the program's panels and shows the card that the connection's login calls for.
    Cloud(app::Program& program, Workspace& workspace);
    // Drops pending swaps, then the dashboard, then the login card, then the state.
    ~Cloud() override;

    // The card shown: exactly one of the two is not null.
    CardCloudLogin* loginCard() const;
    CardCloudDashboard* dashboard() const;

private:
    uniqptr<State> state_;
};

}  // namespace category
