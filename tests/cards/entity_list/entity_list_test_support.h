#pragma once
// A headless root with the program's fonts and a workspace in a temporary directory whose host
// hands out a settings record, for the entity list tests.

#include <string>
#include <vector>

#include "cards/entity_list/entity_list.h"
#include "cards/entity_list/entity_list_private.h"
#include "gui/menus/menu_test_support.h"
#include "program/settings.h"
#include "util/co/task_runner.h"
#include "workspace/workspace_test_support.h"

namespace entity_list_test {

class ListHost : public ws_test::FakeHost {
public:
    Settings* programSettings() override { return &settings; }
    Settings settings;
};

// Records the list's signals as short texts: "+5" selected, "-5" deselected, "clear",
// "click 5", "press 5", "double 5", "right 5", "created 5"; ids are row ids.
class SignalLog {
public:
    void attach(EntityList::Signals& signals, WatcherMaster& owner);
    std::vector<std::string> lines;
};

inline i64 rowOf(const EntityId& id) { return entityListRowId(id); }

inline void SignalLog::attach(EntityList::Signals& signals, WatcherMaster& owner) {
    auto add = [this](std::string text) { lines.push_back(std::move(text)); };
    signals.selected.subscribe(owner, [add](const EntityId& id) { add("+" + std::to_string(rowOf(id))); });
    signals.deselected.subscribe(owner, [add](const EntityId& id) { add("-" + std::to_string(rowOf(id))); });
    signals.selectionCleared.subscribe(owner, [add] { add("clear"); });
    signals.doubleClicked.subscribe(owner, [add](const EntityId& id) { add("double " + std::to_string(rowOf(id))); });
    signals.created.subscribe(owner, [add](const EntityId& id) { add("created " + std::to_string(rowOf(id))); });
    signals.clicked.subscribe(owner, [add](const EntityId& id) {
        add("click " + std::to_string(rowOf(id)));
        return false;
    });
    signals.pressed.subscribe(owner, [add](const EntityId& id) {
        add("press " + std::to_string(rowOf(id)));
        return false;
    });
}

// The root with fonts, plus a workspace of the test's own.
class ListFixture : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ws = workspace::makeWorkspace(&host, dir.str());
        workspace::InitDatabaseResult result = ws_test::run(*ws, workspace::init(*ws, {}));
        ASSERT_TRUE(result.isOk()) << result.message();
        panel = add(*root, {0, 0}, {800, 600});
    }

    void TearDown() override {
        panel.reset();
        MenuFixture::TearDown();
        ws.reset();
    }

    // Runs what the workspace's runner and the window's queue hold.
    void runQueues() {
        for (int i = 0; i < 3; ++i) {
            ws->taskRunner()->poll();
            gui::runQueue(*root->getPhysicalWindow()->eventQueue());
        }
    }

    ws_test::TempDir dir;
    ListHost host;
    Shared<Workspace> ws;
    Shared<gui_test::TestWidget> panel;
    WatcherMaster watchers;
};

}  // namespace entity_list_test
