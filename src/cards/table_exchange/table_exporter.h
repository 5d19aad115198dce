#pragma once
// TableExporter: the small "EXPORT" window through which a table leaves as a CSV or XLSX file.
// The caller hands over callbacks, not a table: the window lists the caller's columns as check
// boxes (a column that is not optional stays checked) and, when offered, its rows in a
// multi-select list; only the export button asks for the table, for the checked columns. The
// chosen rows are kept by position, the desktop's save dialog gives the target, and the file is
// written whole or not at all.
//
// Each owner keeps one exporter in a slot of its own and closes the slot in its destructor:
//
//     TableExporter::open(exporterSlot_, std::move(params));   // replaces an open one
//     ...
//     TableExporter::close(exporterSlot_);
//
// GUI thread only. The exporter ends itself after a write or when the user closes its window,
// on a later frame through the window's deferred-job queue.

#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/dialogs/dialog_host.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

class SaveFileDialog;

namespace gui {
class Button;
class CheckBox;
class MultiselectList;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

enum class TableExportFormat : u32 { csv = 0, xlsx = 1 };

struct TableExportColumn {
    std::string name;
    // A column that is not optional cannot be unchecked and is always exported.
    bool optional = true;
};

struct TableExportRow {
    std::string name;
    // The initial selection.
    bool selected = false;
};

struct TableExportParams {
    // Fills the save dialog's host from the program: its event queue (the root's frame queue when
    // left empty), the fullscreen switch of its window and its texts. May be empty.
    Func<void(DialogHost&)> program;
    // The top widget of the caller's window (gui::Widget::getTopWidget); the export window
    // becomes its child. Owned by a shared pointer.
    gui::Widget* parent = nullptr;
    // The table of the checked columns, named in column order. Its own header is replaced by
    // these names; its rows are matched to the row list by position.
    Func<TableData(const std::vector<std::string>& columns)> getData;
    // The column choice, in column order.
    Func<std::vector<TableExportColumn>()> listColumns;
    // The row choice; left empty, no row choice is offered.
    Func<std::vector<TableExportRow>()> listRows;
    TableExportFormat format = TableExportFormat::csv;
    bool emptyCorner = false;
    bool firstColumnAsHeader = false;
    Optional<Vec3f> headerColor;
    // The suggested file name, without extension.
    std::string fileName = "file";
};

class TableExporter {
public:
    // Closes what the slot holds, then builds the window from the request and stores the new
    // exporter in the slot. A layout without an element the window needs raises "Cannot fetch
    // element {}"; the slot then stays empty and no window is left behind.
    static void open(uniqptr<TableExporter>& slot, TableExportParams params);
    // Removes the window, stops a running save dialog and destroys the exporter; the slot is
    // empty afterwards. Nothing when it is empty already.
    static void close(uniqptr<TableExporter>& slot);

    ~TableExporter();
    TableExporter(const TableExporter&) = delete;
    TableExporter& operator=(const TableExporter&) = delete;

    // The export button: asks getData for the checked columns, keeps the chosen rows and opens
    // the save dialog (stopping one still open). Nothing when no column is checked.
    void exportClicked();
    // The save dialog's answer: an empty path (cancelled) changes nothing. Otherwise the file's
    // bytes are built first (a writer's error is shown and nothing is written), then written
    // beside the target and renamed over it; a failure shows "CSV.FAILED_TO_SAVE_FILE" and the
    // window stays. After a write the exporter ends on the next frame.
    void writeChosenFile(const std::string& path, const TableData& table);
    // Queues the end of the exporter on its window's deferred-job queue; a queued end whose
    // exporter has meanwhile gone does nothing.
    void requestClose();

    Shared<gui::Window> window() const;
    // The column check boxes in column order (null for one no longer in the tree).
    std::vector<Shared<gui::CheckBox>> checkBoxes() const;
    // Null when no row choice is offered.
    Shared<gui::MultiselectList> rowSelector() const;
    Shared<gui::Button> exportButton() const;
    // A save dialog was opened and not replaced since; it may have answered already.
    bool hasSaveDialog() const { return saveDialog_ != nullptr; }

private:
    TableExporter(uniqptr<TableExporter>& slot, TableExportParams params);
    void build();
    std::vector<u8> buildBytes(const TableData& table) const;
    void openSaveDialog(Shared<TableData> table);

    uniqptr<TableExporter>* slot_;
    TableExportParams params_;
    TableExportStyle style_;
    gui::WidgetHandle window_;
    // Gives the theme colours, shows the notifications and runs the deferred end.
    Weak<gui::Widget> physicalWindow_;
    std::vector<TableExportColumn> columns_;
    std::vector<Weak<gui::CheckBox>> checkBoxes_;
    std::vector<std::string> rowNames_;
    Weak<gui::MultiselectList> rowSelector_;
    Weak<gui::Button> exportButton_;
    uniqptr<SaveFileDialog> saveDialog_;
    // Declared last, destroyed first: the window's callbacks and a queued end stop here.
    WatcherMaster watcherMaster_;
};

// The widgets the exporter fetches from "layouts/csv_exporter.xml".
gui::LayoutContract tableExporterLayoutContract();
