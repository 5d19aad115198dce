#pragma once
// Choosing another workspace as a source or target of data: gui::WorkspaceChooserMenu lists the
// recently opened workspaces (except the open one) and offers to pick any directory;
// gui::ImportFromWorkspaceButton opens that menu. Both only hand a directory path on.
//
// The gui library does not know workspaces: the owner describes the open one with a
// WorkspaceChooserSource, read afresh at every click.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/components/file_picker.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Button;
class Widget;

struct WorkspaceChooserSource {
    // Recently opened workspace directories, in stored order.
    std::vector<std::string> recentWorkspaces;
    // The open workspace's directory; never listed.
    std::string openWorkspaceDirectory;
    // Where the directory selector starts: the user data directory.
    std::string userDataDirectory;
    FileSelectorOpener openSelector;
};

class WorkspaceChooserMenu {
public:
    // Opens the menu at the mouse pointer at once.
    WorkspaceChooserMenu(WorkspaceChooserSource source, Widget& anchor, Func<void(std::string_view path)> onChosen);
    // Silences an open menu or selector; does not close the menu.
    ~WorkspaceChooserMenu();
    WorkspaceChooserMenu(const WorkspaceChooserMenu&) = delete;
    WorkspaceChooserMenu& operator=(const WorkspaceChooserMenu&) = delete;

    // The menu's answer: 1..n a listed workspace, n + 1 the directory selector, else nothing.
    void onSubmit(u32 id);

    const std::vector<std::string>& listedPaths() const { return paths_; }
    WidgetHandle& menuHandle() { return menuHandle_; }

private:
    FileSelectorOpener openSelector_;
    std::string userDataDirectory_;
    Widget* anchor_;
    WidgetHandle menuHandle_;
    std::vector<std::string> paths_;
    WatcherMaster watchers_;
    Func<void(std::string_view path)> onChosen_;
    uniqptr<FileSelector> fileSelector_;
};

// The row text of a workspace: the text after the last "/", the whole path without one.
std::string_view workspaceRowText(std::string_view path);

class ImportFromWorkspaceButton {
public:
    struct Options {
        // Describes the open workspace at each click.
        std::function<WorkspaceChooserSource()> describeWorkspace;
        Widget* parent = nullptr;
        // The menu opens next to it (in practice the top widget).
        Widget* anchor = nullptr;
        bool showLabel = true;
        bool accent = false;
        Func<void(std::string_view path)> onChosen;
    };

    static void build(ImportFromWorkspaceButton& record, Options options);
    void onClick();

    // Declared first, destroyed last: a late answer of the chooser still finds onChosen.
    Func<void(std::string_view path)> onChosen;
    std::function<WorkspaceChooserSource()> describeWorkspace;
    Widget* anchor = nullptr;
    WatcherMaster watchers;
    uniqptr<WorkspaceChooserMenu> chooser;
    Weak<Button> button;
};

}  // namespace gui
