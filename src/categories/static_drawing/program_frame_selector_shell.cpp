#include "categories/static_drawing/program_frame_selector_shell.h"

#include "app/program.h"
#include "cards/media_list/card_media_list.h"
#include "cards/media_list/media_list_params.h"
#include "gui/root.h"
#include "gui/widgets/split.h"
#include "util/error.h"

namespace category {

namespace {

// The height of the selector's bar at the bottom of the main window.
constexpr float SelectorBarHeight = 100.0f;

gui::Widget& requirePanel(gui::Widget* panel) {
    if (!panel) throwRuntimeError("Program window is not built");
    return *panel;
}

}  // namespace

ProgramFrameSelectorShell::ProgramFrameSelectorShell(app::Program& program, Workspace& workspace)
    : program_(program),
      workspace_(workspace),
      player_(program.videoPlayer()),
      categoryPanel_(requirePanel(program.categoryPanel())),
      bottomPanel_(requirePanel(program.bottomPanel())),
      topWidget_(requirePanel(program.guiRoot())) {}

void ProgramFrameSelectorShell::arrangeForChoosing() {
    program_.setSidePanelSize(true, {}, true, true);
    program_.setBottomPanelVisible(true);
    program_.setSidePanelVisible(false);
    if (gui::Split* split = program_.mainSplitTopBottom()) {
        split->setFromEnd(true);
        split->setSplitPos(-SelectorBarHeight);
    }
}

void ProgramFrameSelectorShell::showClip(const Shared<clip::Clip>& clip) {
    program_.setSidePanelVisible(true);
    player_.setClip(clip, false, true);
    // The list card is gone once a clip is shown: the video takes the width.
    program_.setSidePanelSize(false, {}, true, true);
}

uniqptr<CardMediaList> ProgramFrameSelectorShell::makeListCard(CardMediaListParams params) {
    return std::make_unique<CardMediaList>(categoryPanel_, workspace_, std::move(params));
}

}  // namespace category
