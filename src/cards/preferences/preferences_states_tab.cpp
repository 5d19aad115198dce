// The states tab of the preferences card: the workspace's saved presets grouped by their type,
// each removable, and the import of every preset of another workspace.

#include <fmt/format.h>

#include "cards/preferences/card_preferences_private.h"
#include "gui/file_selector/file_selector.h"
#include "gui/layout/xml_layout.h"
#include "gui/popups/notification.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/group_box.h"
#include "gui/widgets/text.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "util/co/coro.h"
#include "util/co/task_runner.h"
#include "util/fs/filesystem.h"
#include "util/fs/path.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"
#include "workspace/workspace_cleanup.h"
#include "workspace/workspace_init.h"

namespace {

// The store's statements raise on a broken database: the tab reports it instead of failing.
template <class Action>
bool runStoreAction(gui::Widget& anchor, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        log::write(log::Error, "Presets: {}", error.what());
        gui::notify(anchor, gui::NotificationTitle::ERROR,
                    fmt::format("The presets cannot be read or changed: {}", error.what()));
        return false;
    }
}

}  // namespace

void CardPreferences::P::initTabStates() {
    flowContents->clearChildren();
    if (!workspace) {
        gui::makeChild<gui::Text>(*flowContents)->setText("Cannot proceed; Open workspace first.");
        return;
    }
    const gui::XmlLayout& layout = loadTab("states");
    Shared<gui::Widget> states = layout.getElementById("states");
    if (!states) gui::XmlLayout::throwCannotFetchElement("states");
    buildStatesList(*workspace, states);
}

void CardPreferences::P::buildStatesList(Workspace& current, const Shared<gui::Widget>& container) {
    container->clearChildrenDeferred();

    Weak<gui::Widget> weakContainer = container;
    gui::ImportFromWorkspaceButton::Options options;
    options.parent = container.get();
    options.anchor = container->getTopWidget();
    options.describeWorkspace = [this, &current] {
        gui::WorkspaceChooserSource source;
        if (host.recentWorkspaces) source.recentWorkspaces = host.recentWorkspaces();
        source.openWorkspaceDirectory = current.path();
        source.userDataDirectory = host.userDataDir;
        const bool native = settings->native_file_dialogs;
        source.openSelector = [native](gui::Widget& parent, gui::FileSelectorParams params,
                                       gui::FileSelectorResult onResult) {
            gui::FileSelectorServices services;
            services.nativeFileDialogs = native;
            return gui::openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
        };
        return source;
    };
    options.onChosen = [this, &current, weakContainer](std::string_view path) {
        Shared<gui::Widget> alive = weakContainer.lock();
        if (!alive) return;
        co::TaskRunner::spawn(current.taskRunner(), watcherMaster,
                              actionImportObjectStates(current, std::string(path)));
        buildStatesList(current, alive);
    };
    gui::ImportFromWorkspaceButton::build(importButton, std::move(options));

    std::vector<workspace::ObjectStateEntry> entries;
    if (!runStoreAction(*container, [&] { entries = current.objectStateListAll(); })) return;

    gui::Widget* group = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const workspace::ObjectStateEntry& entry = entries[i];
        if (i == 0 || entry.type != entries[i - 1].type) {
            Shared<gui::GroupBox> box = gui::makeChild<gui::GroupBox>(*container, 32.0f);
            box->setText(workspace::objectStateTypeDisplayName(entry.type));
            Shared<gui::Flow> rows = gui::makeChild<gui::Flow>(*box);
            rows->setDirection(gui::FlowDirection::Down).setSpacing(4);
            group = rows.get();
        }
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*group);
        row->setDirection(gui::FlowDirection::Right).setInnerAlignVert(gui::AlignVert::Center).setSpacing(4);
        Shared<gui::Button> remove = gui::makeChild<gui::Button>(*row);
        remove->setBackgroundColorName("red_transparent");
        remove->setIcon("icons/x.webp", 0.5f);
        remove->setDimensions({24, 24});
        remove->setOnClick(watcherMaster, [this, &current, entry, weakContainer] {
            Shared<gui::Widget> alive = weakContainer.lock();
            if (!alive) return;
            if (runStoreAction(*alive, [&] { current.objectStateRemove(entry.type, entry.objectType, entry.name); }))
                buildStatesList(current, alive);
        });
        gui::makeChild<gui::Text>(*row)
            ->setColor(std::string_view("accent"))
            .setFont("thick")
            .setText(entry.objectType);
        gui::makeChild<gui::Text>(*row)->setText(entry.name);
    }
}

co::Task<void> CardPreferences::P::actionImportObjectStates(Workspace& current, std::string path) {
    // Opening would create a database where there is none: a path without one is refused.
    if (fs::extension(path) == "db") path = fs::parentDirectory(path);
    if (!fs::isRegularFile(fs::normalizePath(path + "/workspace.db"))) {
        workspace::InitDatabaseResult missing;
        missing.fileMissing = true;
        if (flowContents) gui::notify(*flowContents, gui::NotificationTitle::ERROR, missing.message());
        co_return;
    }
    // An older source is upgraded in place (after its backup copy) without a question.
    Shared<Workspace> source = workspace::makeWorkspace(&current.host(), path);
    workspace::InitDatabaseResult opened;
    std::string failure;
    try {
        opened = co_await workspace::init(*source, {false, true, false});
        if (!opened.isOk()) failure = opened.message();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        if (flowContents) gui::notify(*flowContents, gui::NotificationTitle::ERROR, failure);
        source.reset();
        co_return;
    }
    std::string copyFailure;
    try {
        for (const workspace::ObjectStateEntry& entry : source->objectStateListAll()) {
            ojson::Object data;
            if (!source->objectStateLoad(entry.type, entry.objectType, entry.name, data)) continue;
            current.objectStateSave(entry.type, entry.objectType, entry.name, data);
        }
    } catch (const std::exception& error) {
        copyFailure = error.what();
    }
    if (!copyFailure.empty() && flowContents)
        gui::notify(*flowContents, gui::NotificationTitle::ERROR,
                    fmt::format("The presets cannot be copied: {}", copyFailure));
    co_await workspace::cleanup(*source, watcherMaster);
}
