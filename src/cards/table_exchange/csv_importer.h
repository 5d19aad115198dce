#pragma once
// CsvImporter: brings the rows of a CSV file into the program when the file's columns do not
// carry the program's field names. It asks for a file, reads it (readCsvTable), shows one line per
// column of the file with a drop-down of the caller's fields (a column titled exactly like a field
// starts on it), and hands the mapped table to the caller: the header is the chosen fields in
// column order, every row the cells of the mapped columns.
//
// The caller keeps the importer in a slot and closes it in its destructor:
//
//     CsvImporter::open(importerSlot_, {services, parent, {"name", "surname"}, onImport});
//
// GUI thread only. The importer ends itself (a cancel, a file it cannot read, an import, the
// window closed) on a later frame through the window's deferred-job queue.

#include <string>
#include <vector>

#include "cards/table_exchange/table_data.h"
#include "gui/file_selector/file_selector.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
class DropdownList;
class Flow;
class Text;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

struct CsvImportParams {
    // What the file selector needs of the program (its dialog setting, event queue, window).
    gui::FileSelectorServices program;
    // The top widget of the caller's window: the mapping window is added to it. Its physical
    // window shows the notifications and runs the deferred end.
    Shared<gui::Widget> parent;
    // The fields the caller takes, in the order they are offered.
    std::vector<std::string> fields;
    // Called once with the mapped table when the import button is pressed.
    Func<void(TableData&)> onImport;
};

struct CsvColumnMapping {
    // The column's title in the file's header line.
    std::string columnName;
    // The caller's field this column fills; empty: not imported.
    std::string fieldName;
    // The line of the column in the window (owned by the widget tree).
    Weak<gui::Text> label;
    Weak<gui::DropdownList> dropdown;
    Weak<gui::Flow> row;
};

class CsvImporter {
public:
    // The key of the drop-down item that leaves a column out.
    static constexpr const char* EmptyFieldKey = "__EMPTY__";

    // Closes what the slot holds (its window goes), stores a new importer in the slot and opens
    // the file selector.
    static void open(uniqptr<CsvImporter>& slot, CsvImportParams params);
    // Removes the window and destroys the importer with its file selector and callbacks; the
    // slot is empty afterwards. Nothing when it is empty already.
    static void close(uniqptr<CsvImporter>& slot);

    ~CsvImporter();
    CsvImporter(const CsvImporter&) = delete;
    CsvImporter& operator=(const CsvImporter&) = delete;

    // The selector's answer: the first path is read. A cancel ends the importer quietly; a file
    // that cannot be opened shows "CSV.FAILED_TO_LOAD_FILE", one that does not read as CSV
    // "CSV.INVALID_CSV_FILE", and the importer ends; otherwise the mapping window opens.
    void loadChosenFile(std::vector<std::string> paths);
    // The import button: hands the mapped table to the caller, then ends the importer.
    void importClicked(const TableData& table);
    void onFieldSelected(std::size_t column, std::string_view key);
    // Queues the end of the importer; a queued end whose importer has meanwhile gone does nothing.
    void requestClose();

    // Null until the file has been read.
    Shared<gui::Window> window() const;
    const std::vector<CsvColumnMapping>& mappings() const { return mappings_; }
    Shared<gui::Button> importButton() const;
    bool isChoosingFile() const { return fileSelector_ != nullptr; }

private:
    CsvImporter(uniqptr<CsvImporter>& slot, CsvImportParams params);
    void start();
    void buildMappingWindow(const Shared<TableData>& table);

    uniqptr<CsvImporter>* slot_;
    CsvImportParams params_;
    gui::WidgetHandle window_;
    Weak<gui::Widget> physicalWindow_;
    std::vector<CsvColumnMapping> mappings_;
    Weak<gui::Button> importButton_;
    uniqptr<gui::FileSelector> fileSelector_;
    // Declared last, destroyed first: widget callbacks and a queued end stop here.
    WatcherMaster watcherMaster_;
};

// The widgets the importer fetches from "layouts/csv_importer.xml".
gui::LayoutContract csvImporterLayoutContract();
