#include "app/pitch_tool_windows.h"

#include "app/program.h"
#include "app/program_state.h"

namespace app {

namespace {

WorkspaceToolOpener& pitchCreatorOpener() {
    static WorkspaceToolOpener opener;
    return opener;
}

WorkspaceToolOpener& pitchFromTemplateOpener() {
    static WorkspaceToolOpener opener;
    return opener;
}

}  // namespace

void registerPitchCreatorWindow(WorkspaceToolOpener opener) { pitchCreatorOpener() = std::move(opener); }

void registerPitchFromTemplateWindow(WorkspaceToolOpener opener) { pitchFromTemplateOpener() = std::move(opener); }

void Program::openPitchCreator() {
    if (!p_->guiReady || !p_->workspaceHolder || !pitchCreatorOpener()) return;
    pitchCreatorOpener()(*this, p_->workspaceHolder.get(), p_->pitchCreatorWindow);
}

void Program::openPitchFromTemplate() {
    if (!p_->guiReady || !p_->workspaceHolder || !pitchFromTemplateOpener()) return;
    pitchFromTemplateOpener()(*this, p_->workspaceHolder.get(), p_->pitchFromTemplateWindow);
}

void Program::P::closeWorkspaceToolWindows() {
    pitchCreatorWindow.reset();
    pitchFromTemplateWindow.reset();
}

}  // namespace app
