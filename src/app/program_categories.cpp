// Category switching: the panels put back into their neutral state, the old category destroyed
// and the new one built, and the error dialog every unhandled exception ends in.

#include <fmt/format.h>

#include "app/categories/category_args.h"
#include "app/categories/category_registry.h"
#include "app/program.h"
#include "app/program_state.h"
#include "gui/root.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "program/program_exit.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/workspace.h"

namespace app {

namespace {

// A container that takes its parent's size at the start of every layout pass.
Shared<gui::Widget> makeFillingPanel(gui::Widget& parent) {
    Shared<gui::Empty> panel = gui::makeChild<gui::Empty>(parent);
    gui::Empty* raw = panel.get();
    panel->setOnLayout([raw] {
        if (Shared<gui::Widget> p = raw->parent.lock()) raw->setDimensions(p->getInnerSize());
    });
    return panel;
}

}  // namespace

void Program::switchCategory(CategoryType type) { switchCategory(type, std::any()); }
void Program::switchCategory(CategoryType type, std::any args) {
    p_->categoryArgs = std::move(args);
    p_->switchCategory(type);
}
const std::any& Program::categoryArgs() const { return p_->categoryArgs; }
void Program::openCodingBoardEditor(i64 boardId) {
    switchCategory(CategoryType::codingBoardEditor, CodingBoardEditorArgs{boardId});
}
void Program::openTagging(const Optional<MediaID>* media) {
    if (!p_->workspaceHolder) throwRuntimeError("Workspace is not initialized");
    TaggingArgs args;
    if (media && media->has_value()) args.media = *media;
    switchCategory(CategoryType::tagging, args);
}
void Program::openWelcome() { switchCategory(CategoryType::welcome); }
void Program::openNews() { news::openWindow(*this, p_->newsWindow); }
void Program::openKeybindings() {
    if (p_->guiRoot) KeybindManagerWindow::open(p_->keybindManagerWindow, *p_->guiRoot, p_->keybindings, p_->preferences);
}
void Program::openMediaList() { switchCategory(CategoryType::mediaList); }
void Program::openMediaListOrWizard() {
    switchCategory(p_->settings.enter_wizard_by_default ? CategoryType::wizard : CategoryType::mediaList);
}
CategoryType Program::currentCategoryType() const { return p_->categoryType; }
Category* Program::currentCategory() const { return p_->category.get(); }
bool Program::askBeforeLeavingCategory() const { return p_->askBeforeLeaving; }
void Program::setAskBeforeLeavingCategory(bool ask) { p_->askBeforeLeaving = ask; }

void Program::P::switchCategory(CategoryType type) {
    log::write(log::Info, "Switching to category: {}", categoryName(type));
    categoryType = type;

    // Work queued for the old category runs before it goes.
    program.eventQueue_->process(~0u);
    if (workspaceHolder) workspaceHolder->eventQueue()->process(~0u);

    resetCategoryPanels();
    try {
        if (categoryNeedsWorkspace(type) && !workspaceHolder) throwRuntimeError("Workspace is not initialized");
        category.reset();
        category = makeCategory(program, type, *categoryPanel);
    } catch (const std::exception& error) {
        program.showUnhandledException(error.what());
        return;
    }
    bottomBar.updateHighlight();
}

void Program::P::resetCategoryPanels() {
    if (guiRoot) guiRoot->clearFoldedGroups();
    if (!guiReady) {
        category.reset();
        return;
    }
    bottomBar.setVisible(true);
    bottomBar.resetCategoryBackgrounds();
    splitBottomBar->setSecondVisible(true);

    if (Shared<gui::Widget> flow = settingsFlow.lock()) {
        flow->setMargin(8);
        if (auto* typed = dynamic_cast<gui::Flow*>(flow.get())) typed->setSpacing(8);
        flow->clearChildren();
    }
    category.reset();

    splitTopBottom->setSecondVisible(true);
    // The category pane at half the width beside the video pane; the settings panel closed (the
    // width 248 never equals a closed panel's, so the closing always runs).
    program.setSidePanelSize(true, 0.5f, true, true);
    program.setSettingsPanel(false, true, 248.0f);
    splitLeftRight->setResizable(true);
    splitLeftRight->setMinSplitPos(std::nullopt);
    splitTopBottom->setResizable(true);
    splitTopBottom->setFromEnd(false);
    splitTopBottom->setSplitPosPercent(0.5f);

    settingsFlow = mainLayout.get<gui::Flow>("flow_settings");
    Shared<gui::Widget> scrollBox = mainLayout.getElement("scroll_box_settings", gui::WidgetType::ScrollBox);
    if (!scrollBox) gui::XmlLayout::throwCannotFetchElement("scroll_box_settings");
    settingsScrollBox = scrollBox;
    Shared<gui::Widget> parent = mainLayout.getElementById("settings_parent");
    if (!parent) gui::XmlLayout::throwCannotFetchElement("settings_parent");
    settingsParent = parent;

    if (bottomPanel) bottomPanel->removeFromParent();
    Shared<gui::Widget> cardBottom = mainLayout.getElementById("card_bottom");
    if (!cardBottom) gui::XmlLayout::throwCannotFetchElement("card_bottom");
    bottomPanel = makeFillingPanel(*cardBottom);

    if (categoryPanel) categoryPanel->removeFromParent();
    categoryPanel = makeFillingPanel(*contentPanel);
}

void Program::showUnhandledException(std::string_view text) {
    P& p = *p_;
    const std::string message = fmt::format("---[{}]---\n\n{}", translate("UNHANDLED_EXCEPTION"), text);
    log::write(log::Error, "{}", message);
    if (!p.guiReady || p.showingUnhandledException) {
        // Before the main layout exists, or when the welcome screen itself fails.
        showErrorMessage("A critical and unrecoverable error has been occurred. Please reinstall the software.\n%s",
                         std::string(text).c_str());
        exitProgram(1);
        return;
    }
    p.showingUnhandledException = true;
    try {
        p.resetCategoryPanels();
        switchCategory(CategoryType::welcome);
    } catch (const std::exception& error) {
        p.showingUnhandledException = false;
        showUnhandledException(error.what());
        return;
    }
    p.showingUnhandledException = false;
    showMessageBox(message, NotificationTitle::error, {{"OK", "OK"}}, p.watcherMaster, nullptr);
}

}  // namespace app
