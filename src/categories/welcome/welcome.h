#pragma once
// The welcome screen, the program's start: it greets the user and offers the ways into a
// workspace: create one in the per-user data directory, choose a directory, reopen one of the
// recently opened workspaces (or show it in the file manager, or forget it), and show the
// directory of all workspaces.

#include "app/categories/category.h"
#include "util/types.h"

namespace app {
class Program;
}

namespace category {

class Welcome final : public app::Category {
public:
    // Builds the screen into the program's category panel; raises "Cannot fetch element {}"
    // when the layout lacks an element.
    explicit Welcome(app::Program& program);
    ~Welcome() override;

    struct P;
    P& impl() { return *p_; }

private:
    uniqptr<P> p_;
};

// Shows the per-user data directory, where new workspaces are made, in the file manager.
void openWorkspacesDirectory(app::Program& program);

}  // namespace category
