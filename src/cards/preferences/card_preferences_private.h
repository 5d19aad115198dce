#pragma once
// The preferences card's state and tab builders, shared by its source files and its tests.

#include <string>
#include <vector>

#include "cards/preferences/card_preferences.h"
#include "gui/components/workspace_chooser.h"
#include "gui/layout/xml_layout.h"
#include "gui/widget_handle.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "workspace/labels.h"

class PreferencesDb;
class SelectEntityPopup;
class Workspace;
struct Settings;

namespace gui {
class Flow;
class Tabs;
}  // namespace gui

// One check box bound to a flag of the settings record.
struct CheckBoxBinding {
    gui::CheckBox* checkBox = nullptr;
    bool* field = nullptr;
    // Save the record and restart the program at once on a change.
    bool saveAndRestart = false;
    Func<void(bool)> extra{};
    gui::Flow* preview = nullptr;
    std::string previewBase{};
};

// Moves the entry at `from` to `to` by exchanging neighbours, so that the entries between shift
// one place toward `from`; positions outside the list change nothing.
void moveLabelOrderEntry(std::vector<LabelOrderEntry>& order, int from, int to);

struct CardPreferences::P {
    P(gui::Widget& content, PreferencesHost host, i32 tab);
    ~P();

    // Selecting a tab by its index; a tab outside 0..8 builds nothing.
    void selectTabByIndex(i32 tab);

    void initTabGeneral();
    void initTabVideoPlayer();
    void initTabCatalog();
    void initTabTagging();
    void initTabDynamicDrawing();
    void initTabAssembling();
    void initTabAdvanced();
    void initTabStates();
    void initTabTimeline();
    void initTabPopupHints();
    void initTabBetaTesting(bool showAnalysisOption);

    // Empties the content area and loads the tab's layout into it, as tabLayout.
    const gui::XmlLayout& loadTab(std::string_view name);
    void bindCheckBox(CheckBoxBinding binding);
    void bindCheckBox(const gui::XmlLayout& layout, std::string_view id, bool& field);
    void bindDrag(const gui::XmlLayout& layout, std::string_view id, u32& field);
    void bindDrag(const gui::XmlLayout& layout, std::string_view id, float& field);
    void addHintCheckBox(gui::Widget& parent, std::string_view label, bool translated, bool& field);
    void saveSettings();

    void buildStatesList(Workspace& workspace, const Shared<gui::Widget>& container);
    co::Task<void> actionImportObjectStates(Workspace& current, std::string path);

    void buildLabelOrderList(const Shared<gui::Flow>& container);
    void chooseLabelOrderEntry(const Shared<gui::Flow>& container, bool custom);
    void showLabelIconMenu(Func<void(LabelIcon)> callback);
    void addLabelOrderEntry(const Shared<gui::Flow>& container, LabelOrderEntry entry);

    PreferencesHost host;
    Workspace* workspace = nullptr;
    PreferencesDb* preferences = nullptr;
    Settings* settings = nullptr;
    gui::WidgetHandle contextMenu;
    Shared<gui::Flow> flowContents;
    gui::Tabs* tabs = nullptr;
    // The layout of the tab shown (empty for the popup hints).
    gui::XmlLayout tabLayout;
    gui::ImportFromWorkspaceButton importButton;
    uniqptr<SelectEntityPopup> selectLabelPopup;
    // Declared last, destroyed first: no callback of the card runs once it is gone.
    WatcherMaster watcherMaster;
};
