#include "categories/welcome/welcome.h"

#include <fmt/format.h>

#include "app/categories/workspace_change.h"
#include "app/program.h"
#include "app/shell/bottom_bar.h"
#include "categories/welcome/welcome_layout_contract.h"
#include "categories/welcome/welcome_private.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/easing.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/open_url.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"

namespace category {

namespace {

constexpr u32 LogoAnimationTicks = 40;
constexpr float LogoStartScale = 0.7f;
constexpr u32 NewWorkspaceNameMaxLength = 60;

}  // namespace

Welcome::Welcome(app::Program& program) : Category(app::CategoryType::welcome), p_(std::make_unique<P>(program)) {}

Welcome::~Welcome() = default;

Welcome::P::P(app::Program& program) : program(program), workspace(program.workspace()) {
    program.setSidePanelVisible(false);
    program.setBottomPanelVisible(false);
    program.setSettingsPanel(false, false, 0.0f);

    gui::Widget& panel = *program.categoryPanel();
    gui::XmlLayout layout = gui::loadLayout(panel, fmt::format("{}/{}", WelcomeLayoutDirectory, WelcomeLayoutFile));

    Shared<gui::Empty> logoPlace = layout.get<gui::Empty>("logo");
    splashLogo = std::make_unique<app::SplashLogo>(program, logoPlace);
    logo = &splashLogo->image();
    if (gui::PhysicalWindow* window = panel.getPhysicalWindow()) {
        // Hidden until the first tick; with animations off the timer shows it at once.
        animateLogo(0.0f);
        window->addTimer(
            logo, gui::Easing::OutQuad, LogoAnimationTicks, [this](float v) { animateLogo(v); }, 0, false);
    } else {
        animateLogo(1.0f);
    }

    std::string name, surname;
    app::UserName::get(program.bottomBar(), name, surname);
    // Without a known name the greeting stands alone rather than before an empty name.
    const std::string welcome = program.translate("WELCOME_SCREEN.WELCOME");
    layout.get<gui::Text>("text_welcome")
        ->setText(name.empty() && surname.empty() ? fmt::format("{}!", welcome)
                                                  : fmt::format("{}, {} {}!", welcome, name, surname));

    buttonNewWorkspace = layout.get<gui::Button>("button_new_workspace").get();
    buttonOpenWorkspace = layout.get<gui::Button>("button_open_workspace").get();
    buttonOpenDir = layout.get<gui::Button>("button_open_dir").get();
    flowLastOpened = layout.get<gui::Flow>("flow_last_opened_workspaces").get();
    initButtons();
    initKeyListener();
}

Welcome::P::~P() {
    menuHandle.close();
    if (gui::PhysicalWindow* window = logo ? logo->getPhysicalWindow() : nullptr) window->removeTimer(logo, 0);
    splashLogo.reset();
    keyListener.disconnect();
    namePopup.reset();
}

void Welcome::P::animateLogo(float v) {
    logo->setScale(v * (1.0f - LogoStartScale) + LogoStartScale);
    logo->setColor({1.0f, 1.0f, 1.0f, v});
}

void Welcome::P::initButtons() {
    refreshLastOpenedWorkspaces();
    buttonNewWorkspace->setOnClick(
        watcherMaster, [this] { confirmWorkspaceChange(watcherMaster, program, [this] { showNewWorkspacePopup(); }); });
    buttonOpenWorkspace->setOnClick(watcherMaster, [this] {
        confirmWorkspaceChange(watcherMaster, program, [this] { program.chooseWorkspaceDirectory(); });
    });
    buttonOpenDir->setOnClick(watcherMaster, [this] { openWorkspacesDirectory(program); });
}

void Welcome::P::initKeyListener() {
    gui::Root* root = program.guiRoot();
    if (!root) return;
    root->addListener(keyListener, [this, root](const gui::Event& event) {
        if (!isShortcutEvent(event, root->isEditBoxFocused())) return false;
        const KeybindingContainer* container = program.keybindings().tryFindContainer("welcome_screen");
        const KeybindingAction* action = container ? container->tryFindAction("open_workspace_dir") : nullptr;
        if (!action || !matchesAction(event, *action)) return false;
        openWorkspacesDirectory(program);
        return true;
    });
}

void Welcome::P::showNewWorkspacePopup() {
    namePopup.reset();
    dialogs::PopupEditBox::Params params;
    params.maxLength = NewWorkspaceNameMaxLength;
    params.title = "WELCOME_SCREEN.SELECT_NEW_WORKSPACE_NAME";
    namePopup = std::make_unique<dialogs::PopupEditBox>(*program.guiRoot(), std::move(params));
    Shared<Watcher> alive = watcherMaster.makeWatcher();
    namePopup->onDone = [this, alive] {
        if (alive->isValid()) program.eventQueue()->post(alive, [this] { namePopup.reset(); });
    };
    namePopup->setOnSubmit(watcherMaster, [this](std::string_view name) {
        co::TaskRunner::spawn(program.taskRunner(), watcherMaster, actionNewWorkspace(std::string(name)));
    });
}

void Welcome::P::notifyError(std::string_view text) {
    if (gui::Root* root = program.guiRoot()) gui::notify(*root, gui::NotificationTitle::ERROR, text);
}

void openWorkspacesDirectory(app::Program& program) { gui::openLocalDirectory(program.userDataDir()); }

}  // namespace category
