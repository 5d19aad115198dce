#pragma once
// The pitch creator and the pitch-from-template window live in the cards library, above the
// shell: the executable registers how to open them, and the program keeps the open ones in slots
// of the open workspace, which close before the workspace goes (at most one of each).

#include "util/types.h"

class Workspace;

namespace app {

class Program;

class WorkspaceToolWindow {
public:
    virtual ~WorkspaceToolWindow() = default;
};

// Opens the window on the workspace (never null) into the slot, replacing (and so closing) the
// one it holds.
using WorkspaceToolOpener = Func<void(Program& program, Workspace* workspace, uniqptr<WorkspaceToolWindow>& slot)>;

// Replace the openers; an empty one leaves its menu entry doing nothing.
void registerPitchCreatorWindow(WorkspaceToolOpener opener);
void registerPitchFromTemplateWindow(WorkspaceToolOpener opener);

}  // namespace app
