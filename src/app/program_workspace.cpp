// Opening, replacing and closing the workspace, and the program's clean-up.

#include "util/co/coro.h"
#include "app/program.h"
#include "app/preferences_window.h"
#include "app/program_state.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "program/keybindings/keybinding_store.h"
#include "util/date.h"
#include "util/dialogs/select_dir_dialog.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/log.h"
#include "workspace/workspace.h"
#include "workspace/workspace_cleanup.h"
#include "workspace/workspace_init.h"

namespace app {

namespace {

constexpr workspace::InitSettings kOpenSettings{true, false, true};

}  // namespace

bool isWorkspacePath(std::string_view path) {
    std::string normalized = fs::normalizePath(path);
    if (fs::isDirectory(normalized)) return fs::isRegularFile(normalized + "/workspace.db");
    // Only a workspace's own database file counts, not any file that exists.
    return fs::fileName(normalized, true) == "workspace.db" && fs::isRegularFile(normalized);
}

Workspace* Program::workspace() const { return p_->workspaceHolder.get(); }

co::Task<Optional<workspace::InitDatabaseResult>> Program::newWorkspace(std::string path,
                                                                        workspace::InitSettings settings) {
    Optional<workspace::InitDatabaseResult> result = co_await p_->newWorkspace(std::move(path), settings);
    co_return result;
}

co::Task<Optional<workspace::InitDatabaseResult>> Program::P::newWorkspace(std::string path,
                                                                           workspace::InitSettings settings) {
    // The preferences window edits the open workspace's presets and label order: it closes
    // (saving the settings) before that workspace goes.
    preferencesWindow.reset();
    closeWorkspaceToolWindows();
    processingManagers.clear();
    videoPlayer.reset();
    Shared<Workspace> old = workspaceHolder;
    if (old) co_await workspace::cleanup(*old, watcherMaster);
    workspaceHolder.reset();
    old.reset();

    Optional<workspace::InitDatabaseResult> result;
    if (!path.empty()) {
        workspaceHolder = workspace::makeWorkspace(&program, path);
        Shared<Workspace> opening = workspaceHolder;
        workspace::InitDatabaseResult opened = co_await workspace::init(*opening, settings);
        result = std::move(opened);
        makeProcessingManagers();
    }
    rebuildVideoPlayer();
    bottomBar.setButtonsEnabled(false);
    updateWorkspaceName();
    co_return result;
}

co::Task<workspace::InitDatabaseResult> Program::openWorkspace(std::string path, workspace::InitSettings settings) {
    if (fs::extension(path) == "db") path = std::string(fs::parentPath(path));
    if (!isWorkspacePath(path)) {
        if (p_->preferences.isOpen()) p_->preferences.removeLastOpenedWorkspace(path);
        workspace::InitDatabaseResult missing;
        missing.fileMissing = true;
        co_return missing;
    }
    Optional<workspace::InitDatabaseResult> result = co_await p_->newWorkspace(path, settings);
    if (result && !result->isOk()) co_return *result;

    p_->bottomBar.setButtonsEnabled(false);
    if (p_->preferences.isOpen()) p_->preferences.addLastOpenedWorkspace({path, Date::today()});
    p_->bottomBar.setButtonsEnabled(true);
    p_->bottomBar.setVisible(true);
    workspace::InitDatabaseResult opened;
    if (result) opened = *result;
    co_return opened;
}

co::Task<void> Program::loadLiteWorkspace() {
    const std::string path = fs::normalizePath(userDataDir() + "/default_workspace");
    if (!isWorkspacePath(path)) {
        fs::createDirectories(path);
        co_await newWorkspace(path, kOpenSettings);
    }
    workspace::InitDatabaseResult result = co_await openWorkspace(path, kOpenSettings);
    if (result.isOk()) openMediaListOrWizard();
    else notify(NotificationTitle::error, result.message());
}

void Program::chooseWorkspaceDirectory() {
    DialogHost host;
    host.events = eventQueue_;
    if (p_->platform.window) host.window = FullscreenControl::of(*p_->platform.window);
    host.localisation = p_->platform.localisation;
    p_->workspaceChooser = std::make_unique<SelectDirDialog>(std::move(host), userDataDir(), [this](std::string chosen) {
        if (chosen.empty()) return;
        co::TaskRunner::spawn(taskRunner_, p_->watcherMaster, [](Program& program, std::string path) -> co::Task<void> {
            // The current category closes before the workspace changes.
            program.openWelcome();
            workspace::InitDatabaseResult result = co_await program.openWorkspace(path, kOpenSettings);
            if (result.isOk()) {
                program.openMediaListOrWizard();
            } else {
                if (program.preferences().isOpen()) program.preferences().addLastOpenedWorkspace({path, Date::today()});
                program.openWelcome();
            }
        }(*this, std::move(chosen)));
    });
}

co::Task<void> Program::cleanupWorkspace(WatcherMaster& scope) {
    p_->closeWorkspaceToolWindows();
    p_->processingManagers.clear();
    p_->videoPlayer.reset();
    Shared<Workspace> open = p_->workspaceHolder;
    if (!open) co_return;
    co_await workspace::cleanup(*open, scope);
    p_->workspaceHolder.reset();
}

void Program::P::makeProcessingManagers() {
    processingManagers.clear();
    if (!workspaceHolder || !rightCorner) return;
    for (const Weak<workspace::processing::TaskQueue>& queue : workspaceHolder->taskQueues().all)
        processingManagers.push_back(std::make_unique<ProcessingManager>(*rightCorner, *workspaceHolder, queue));
}

void Program::closeProcessingManagerWindows() {
    for (const uniqptr<ProcessingManager>& manager : p_->processingManagers) manager->closeWindow();
}

std::size_t Program::processingManagerCount() const { return p_->processingManagers.size(); }

void Program::P::saveSettingsAndKeybindings() {
    if (!preferences.isOpen()) return;
    try {
        if (settings.modified) preferences.saveSettings(settings);
        saveKeybindings(keybindings, preferences);
    } catch (const std::exception& error) {
        log::write(log::Error, "Cannot save the settings: {}", error.what());
    }
}

co::Task<void> Program::safeCleanup(WatcherMaster& scope) {
    if (p_->cleanedUp) co_return;
    p_->cleanedUp = true;
    // The window saves what it edited before the settings are saved for good.
    p_->preferencesWindow.reset();
    p_->saveSettingsAndKeybindings();
    p_->category.reset();
    co_await cleanupWorkspace(scope);
    log::write(log::Debug, "Program cleaned-up");
}

void Program::P::updateWorkspaceName() {
    if (!guiReady) return;
    Shared<gui::Text> label = mainLayout.get<gui::Text>("text_workspace_name");
    label->setText(workspaceHolder ? std::string(workspaceHolder->name()) : std::string());
}

}  // namespace app
