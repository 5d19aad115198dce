#pragma once
// The menu bar of the program window: the row of its five cells (FILE, TOOLS, VIEW, HELP and
// PREFERENCES) in "flow_menu_bar". A click on a cell opens its drop-down under it; while one is
// open, pointing at another cell opens that one instead, sliding from the previous cell's place.
// A press that no widget takes closes the drop-down; choosing an entry closes it and then runs
// the entry's action. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

namespace gui {
class Button;
class Root;
class Widget;
struct Event;
}  // namespace gui

namespace app {

class Program;

// What the entries do. The program fills the hooks it offers; an empty hook makes its entry do
// nothing, so the bar also works in tests and in programs that lack a window.
struct MenuBarActions {
    Func<void()> openWorkspaceDialog;
    Func<void()> showRecentWorkspaces;
    Func<void()> exit;
    Func<void()> lanSharingDashboard;
    Func<void()> pitchCreator;
    Func<void()> pitchFromTemplate;
    Func<void()> videoMerger;
    Func<void()> toggleFullscreen;
    Func<float()> guiScale;
    Func<void(float)> setGuiScale;
    Func<void()> changelog;
    Func<void()> news;
    // gui::openUrl when empty.
    Func<void(std::string_view url)> openUrl;
    Func<void()> about;
    Func<void()> preferences;
    Func<void()> openKeybindings;
};

// Addresses and labels of the HELP cell, fixed for the build.
struct MenuBarLinks {
    static constexpr std::string_view makerSiteLabel = "tamrova.example";
    static constexpr std::string_view makerSiteUrl = "https://tamrova.example/";
    static constexpr std::string_view productSiteLabel = "orvanta.example";
    static constexpr std::string_view productSiteUrl = "https://orvanta.example/";
    static constexpr std::string_view helpPageUrl = "https://orvanta.example/guidebook";
    static constexpr std::string_view reportBugUrl = "https://orvanta.example/report";
};

class MenuBar {
public:
    // The cells' labels, in order.
    static constexpr const char* kCellKeys[5] = {"MENU_BAR.CELL.FILE", "MENU_BAR.CELL.TOOLS", "MENU_BAR.CELL.VIEW",
                                                 "MENU_BAR.CELL.HELP", "MENU_BAR.OPTION.PREFERENCES"};
    // Height of a cell and of an entry.
    static constexpr float kRowHeight = 28.0f;
    // The drop-down's slide from the previously open cell.
    static constexpr float kSlideSeconds = 0.15f;

    struct Item {
        std::string_view key;
        std::string_view text;
        std::string_view icon;
        Func<void()> action;
    };

    MenuBar();
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Fills the flow with the five cells and their entries, replacing what it held.
    void build(gui::Widget& flowMenuBar);
    void build(gui::Widget& flowMenuBar, MenuBarActions actions);
    const std::vector<gui::Button*>& cells() const { return cells_; }

    // Opens the cell's drop-down, or closes it when it is the open one.
    void toggleCell(gui::Button& cell);
    void closeDropDown();

    bool isOpen() const { return isOpen_; }
    gui::Button* openCell() const { return openCell_.lock().get(); }
    // The open drop-down's entry buttons, in order (empty when closed).
    std::vector<gui::Button*> entries() const;
    // The widget that carries the open drop-down; its draw offset is the slide.
    Shared<gui::Widget> overlay() const { return overlay_.lock(); }

private:
    using ItemList = std::vector<Item>;
    void addCell(gui::Widget& flow, const char* key, ItemList items);
    void openDropDown(gui::Button& cell, const Shared<ItemList>& items);
    bool onRootEvent(const gui::Event& event);
    MenuBarActions& actions() { return *actions_; }

    // The cells in the menu bar's flow (the main layout's, loaded once): build empties the flow
    // and this list together.
    std::vector<gui::Button*> cells_;
    std::vector<Shared<ItemList>> cellItems_;
    gui::WidgetHandle listFlow_;
    gui::WidgetHandle overlay_;
    // Weak: the cell may go with its flow while its drop-down is open.
    Weak<gui::Button> openCell_;
    bool isOpen_ = false;
    uniqptr<SignalConnection<bool(gui::Event)>> pressListener_;
    Shared<MenuBarActions> actions_;
    // Declared last: cell, entry and timer callbacks stop before the rest goes.
    WatcherMaster watcher_;
};

}  // namespace app
