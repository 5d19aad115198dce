#include "categories/cloud/cloud_category.h"

#include "app/program.h"
#include "categories/cloud/card_cloud_dashboard.h"
#include "categories/cloud/card_cloud_login.h"
#include "gui/widget.h"
#include "util/co/task_runner.h"
#include "util/co/watcher.h"
#include "util/error.h"
#include "util/log.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace.h"

namespace category {

struct Cloud::State {
    State(Workspace& workspace, app::Program& program)
        : workspace(workspace), program(program), connection(workspace.cloudConnection()) {}

    void showDashboard();
    void showLogin();
    void dropCards() {
        dashboard.reset();
        login.reset();
    }
    gui::Widget& clearedPanel() {
        gui::Widget* panel = program.categoryPanel();
        if (!panel) throwRuntimeError("Category panel is not initialized");
        panel->clearChildren();
        return *panel;
    }
    // A card asks for the swap from inside its own action: the swap, which destroys that card,
    // runs as a job of the workspace's runner after the action has returned.
    void postSwap(void (State::*step)()) {
        workspace.taskRunner()->impl().eventQueue.post(swaps, [this, step] { (this->*step)(); });
    }

    Workspace& workspace;
    app::Program& program;
    cloud::ServerConnection& connection;
    uniqptr<CardCloudLogin> login;
    uniqptr<CardCloudDashboard> dashboard;
    // The scope of the posted swaps.
    WatcherMaster swaps;
};

void Cloud::State::showDashboard() {
    dropCards();
    gui::Widget& panel = clearedPanel();
    log::write(log::Info, "Cloud: showing the account dashboard");
    dashboard = std::make_unique<CardCloudDashboard>(panel, workspace);
    dashboard->onLogout = [this] { postSwap(&State::showLogin); };
}

void Cloud::State::showLogin() {
    dropCards();
    gui::Widget& panel = clearedPanel();
    log::write(log::Info, "Cloud: showing the login card");
    login = std::make_unique<CardCloudLogin>(panel, workspace);
    login->onSuccess = [this] { postSwap(&State::showDashboard); };
}

Cloud::Cloud(app::Program& program, Workspace& workspace)
    : Category(app::CategoryType::cloud), state_(std::make_unique<State>(workspace, program)) {
    program.setSidePanelSize(true, std::nullopt, true, true);
    program.setBottomPanelVisible(false);
    program.setSidePanelVisible(false);
    if (state_->connection.isLoggedIn())
        state_->showDashboard();
    else
        state_->showLogin();
}

Cloud::~Cloud() {
    State& state = *state_;
    state.swaps.cancelAll();
    state.dashboard.reset();
    state.login.reset();
}

CardCloudLogin* Cloud::loginCard() const { return state_->login.get(); }
CardCloudDashboard* Cloud::dashboard() const { return state_->dashboard.get(); }

}  // namespace category
