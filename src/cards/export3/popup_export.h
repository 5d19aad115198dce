#pragma once
// The export card: the entities chosen in the catalog, an entity list or the coding board editor,
// with everything they depend on, written to an export file (binary ".zem3" or JSON) or copied
// into another workspace. Two read-only lists show the chosen entities and their dependencies;
// nothing can be left out. One button, fixed by the target, starts the export.
//
//   exporter3::PopupExport::show({owner, ws, parent, exportSlot_, ids, exporter3::FileFormat::binary,
//                                 exporter3::ExportTarget::file});
//
// The owner keeps at most one card in its slot; closing the popup destroys the card through the
// slot while the owner's watcher master lives. GUI thread only.

#include <string>
#include <vector>

#include "gui/components/workspace_chooser.h"
#include "gui/popups/popup.h"
#include "util/co/task.h"
#include "util/dialogs/dialog_host.h"
#include "util/optional.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_reader.h"

class SaveFileDialog;
class Workspace;

namespace gui {
class Button;
class Flow;
struct LayoutContract;
}  // namespace gui

namespace exporter3 {

enum class ExportTarget : u8 { file = 0, workspace = 1 };

class PopupExport;

struct PopupExportParams {
    WatcherMaster& watcherMaster;
    Workspace& workspace;
    gui::Widget& parent;
    uniqptr<PopupExport>& holder;
    std::vector<EntityId> items;
    Optional<FileFormat> format;
    ExportTarget target = ExportTarget::file;
    // Describes the program's workspaces for the chooser of the workspace target.
    Func<gui::WorkspaceChooserSource()> describeWorkspaces = {};
    // Fills the save dialog's host from the program; the root's frame queue when left empty.
    Func<void(DialogHost&)> describeDialogHost = {};
};

// The filter pair (name, pattern) and the extension of the format; both empty for no format.
void fileTypeFilter(Optional<FileFormat> format, std::vector<std::string>& filters, std::string& extension);

class PopupExport : public gui::Popup {
public:
    // Destroys the card in the holder, builds the new one and puts it there. A layout without an
    // element the card needs raises "Cannot fetch element {}" and leaves the holder empty.
    static void show(PopupExportParams params);
    ~PopupExport() override;

    // Opens the target workspace, copies the items into it keeping what it holds, asks once
    // whether to overwrite what was kept, and reports success.
    co::Task<void> actionOpenWorkspace(std::string path);
    // Writes the file; an error is shown and the card stays, success closes it.
    void exportToFile(FileFormat format, const std::string& path);
    void openSaveDialog(FileFormat format);
    void openWorkspacePicker();

    const Selection& document() const { return document_; }
    Shared<gui::Flow> listFlow() const { return listFlow_.lock(); }
    Shared<gui::Flow> depsFlow() const { return depsFlow_.lock(); }
    Shared<gui::Button> exportButton() const { return exportButton_.lock(); }
    Shared<gui::Button> cancelButton() const { return cancelButton_.lock(); }
    bool hasSaveDialog() const { return saveDialog_ != nullptr; }
    gui::WorkspaceChooserMenu* workspacePicker() const { return workspacePicker_.get(); }

private:
    explicit PopupExport(PopupExportParams& params);
    void build(gui::Widget& parent);
    void fillSelectionList();
    void fillDependencyList();
    gui::Widget* topWidget() const;

    Workspace* workspace_;
    std::vector<EntityId> items_;
    Optional<FileFormat> format_;
    ExportTarget target_;
    Func<gui::WorkspaceChooserSource()> describeWorkspaces_;
    Func<void(DialogHost&)> describeDialogHost_;
    EntitySource resolver_;
    Selection document_;
    Weak<gui::Flow> listFlow_;
    Weak<gui::Flow> depsFlow_;
    Weak<gui::Button> exportButton_;
    Weak<gui::Button> cancelButton_;
    uniqptr<SaveFileDialog> saveDialog_;
    uniqptr<gui::WorkspaceChooserMenu> workspacePicker_;
    // Last, destroyed first: the task of a workspace export and the dialog answers stop here.
    WatcherMaster cardScope_;
};

// The widgets the card fetches from "layouts/card/export3_export.xml".
gui::LayoutContract popupExportLayoutContract();

}  // namespace exporter3
