#include "app/shell/menu_actions.h"

#include "app/program.h"
#include "app/services/about_popup.h"
#include "app/services/changelog_popup.h"
#include "gui/root.h"

namespace app {

namespace {

template <class PopupType>
void openHelpPopup(Program& program, uniqptr<PopupType>& slot) {
    slot.reset();
    gui::Root* root = program.guiRoot();
    if (!root) return;
    slot = std::make_unique<PopupType>(*root, program);
    uniqptr<PopupType>* held = &slot;
    slot->onDone = [held] { held->reset(); };
}

}  // namespace

MenuBarActions makeMenuBarActions(Program& program) {
    MenuBarActions a;
    Program* p = &program;
    a.openWorkspaceDialog = [p] { p->openWorkspaceDialog(); };
    a.showRecentWorkspaces = [p] { p->showRecentWorkspaces(); };
    a.exit = [p] { p->requestExit(); };
    a.guiScale = [p] { return p->guiScale(); };
    a.setGuiScale = [p](float scale) { p->setGuiScale(scale); };
    a.openKeybindings = [p] { p->openKeybindings(); };
    a.preferences = [p] { p->openPreferences(0); };
    a.videoMerger = [p] { p->openVideoMerger(); };
    a.pitchCreator = [p] { p->openPitchCreator(); };
    a.pitchFromTemplate = [p] { p->openPitchFromTemplate(); };
    // One popup per slot: choosing the entry again replaces it, closing the window forgets it.
    a.about = [p, slot = std::make_shared<uniqptr<PopupAbout>>()] { openHelpPopup<PopupAbout>(*p, *slot); };
    a.news = [p] { p->openNews(); };
    a.changelog = [p, slot = std::make_shared<uniqptr<PopupChangelog>>()] {
        openHelpPopup<PopupChangelog>(*p, *slot);
    };
    return a;
}

}  // namespace app
