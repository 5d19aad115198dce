#include "cards/table_exchange/table_exporter.h"

#include <fmt/format.h>

#include "cards/table_exchange/csv_table.h"
#include "cards/table_exchange/xlsx_table.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/multiselect_list.h"
#include "gui/widgets/window.h"
#include "util/co/event_queue.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/error.h"
#include "util/fs/file.h"
#include "util/log.h"

namespace {

constexpr const char* ExporterLayout = "layouts/csv_exporter.xml";

struct SaveDialogText {
    const char* title;
    const char* extension;
    const char* filterName;
    const char* pattern;
};

SaveDialogText saveDialogText(TableExportFormat format) {
    if (format == TableExportFormat::xlsx) return {"Save XLSX...", "xlsx", "XLSX", "*.xlsx"};
    return {"Save CSV...", "csv", "CSV", "*.csv"};
}

}  // namespace

TableExporter::TableExporter(uniqptr<TableExporter>& slot, TableExportParams params)
    : slot_(&slot), params_(std::move(params)) {
    style_.emptyCorner = params_.emptyCorner;
    style_.firstColumnAsHeader = params_.firstColumnAsHeader;
    style_.headerColor = params_.headerColor;
}

TableExporter::~TableExporter() {
    window_.close();
    saveDialog_.reset();
}

void TableExporter::open(uniqptr<TableExporter>& slot, TableExportParams params) {
    close(slot);
    uniqptr<TableExporter> exporter(new TableExporter(slot, std::move(params)));
    // A failed build destroys the exporter, which takes its half-built window along.
    exporter->build();
    slot = std::move(exporter);
}

void TableExporter::close(uniqptr<TableExporter>& slot) {
    // Out of the slot first: whatever the destruction triggers finds the slot empty.
    uniqptr<TableExporter> closing = std::move(slot);
}

void TableExporter::build() {
    if (!params_.parent) throwRuntimeError("The table export needs the caller's window");
    gui::Widget& parent = *params_.parent;
    if (gui::PhysicalWindow* physical = parent.getPhysicalWindow()) physicalWindow_ = physical->weak_from_this();

    gui::WindowParams windowParams;
    windowParams.title = "EXPORT";
    windowParams.size = Vec2f{300.0f, 300.0f};
    Shared<gui::Window> window = gui::makeChild<gui::Window>(parent, std::move(windowParams));
    window_ = window;
    window->setOnClose([this, watcher = watcherMaster_.makeWatcher()](bool explicitClose) {
        if (explicitClose && watcher->isValid()) requestClose();
    });
    window->placeAtMouse();
    gui::XmlLayout layout = gui::loadLayout(*window->getContent(), ExporterLayout);

    Shared<gui::Flow> columnFlow = layout.get<gui::Flow>("flow_columns");
    if (params_.listColumns) columns_ = params_.listColumns();
    for (const TableExportColumn& column : columns_) {
        Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*columnFlow);
        box->setDimensions({200.0f, 24.0f});
        box->setEnabled(column.optional);
        box->setText(column.name);
        box->setState(true, true);
        checkBoxes_.push_back(box);
    }

    if (!params_.listRows) {
        layout.get<gui::Flow>("flow_select_rows")->setVisible(false);
    } else {
        Shared<gui::MultiselectList> selector = layout.get<gui::MultiselectList>("selector_rows");
        const std::vector<TableExportRow> rows = params_.listRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rowNames_.push_back(rows[i].name);
            selector->setItem(static_cast<u32>(i), rows[i].name);
            selector->setSelected(static_cast<u32>(i), rows[i].selected, true);
        }
        rowSelector_ = selector;
    }

    Shared<gui::Button> button = layout.get<gui::Button>("but_export");
    button->setOnClick(watcherMaster_, [this] { exportClicked(); });
    exportButton_ = button;
}

void TableExporter::exportClicked() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < columns_.size() && i < checkBoxes_.size(); ++i) {
        Shared<gui::CheckBox> box = checkBoxes_[i].lock();
        if (box && box->getState()) names.push_back(columns_[i].name);
    }
    if (names.empty()) return;

    Shared<TableData> table;
    try {
        table = std::make_shared<TableData>(params_.getData(names));
    } catch (const std::exception& error) {
        // The caller could not build its table (a row went away under it): say so and keep the window.
        if (Shared<gui::Widget> physical = physicalWindow_.lock())
            gui::notify(*physical, gui::NotificationTitle::ERROR, error.what());
        return;
    }
    // The file's header is always the checked names, whatever the caller put in its table.
    table->header = std::move(names);
    if (Shared<gui::MultiselectList> selector = rowSelector_.lock()) {
        std::vector<std::vector<TableCell>> chosen;
        for (u32 index : selector->selectedIndices()) {
            if (index < table->rows.size()) chosen.push_back(std::move(table->rows[index]));
        }
        table->rows = std::move(chosen);
    }
    openSaveDialog(std::move(table));
}

void TableExporter::openSaveDialog(Shared<TableData> table) {
    // One dialog at a time: a second press replaces the first, which then never answers.
    saveDialog_.reset();
    const SaveDialogText text = saveDialogText(params_.format);
    SaveFileDialog::Params dialog;
    if (params_.program) params_.program(dialog.host);
    if (!dialog.host.events) {
        Shared<gui::Widget> physical = physicalWindow_.lock();
        gui::Root* root = physical ? physical->root.get() : nullptr;
        if (!root) return;
        dialog.host.events = root->frameQueue();
    }
    dialog.title = text.title;
    dialog.defaultPath = fmt::format("{}.{}", params_.fileName, text.extension);
    dialog.filters = {text.filterName, text.pattern};
    dialog.defaultExtension = text.extension;
    // The dialog is the exporter's own and never outlives it.
    dialog.callback = [this, table = std::move(table)](std::string path) { writeChosenFile(path, *table); };
    saveDialog_ = std::make_unique<SaveFileDialog>(dialog);
}

std::vector<u8> TableExporter::buildBytes(const TableData& table) const {
    if (params_.format == TableExportFormat::xlsx) {
        Shared<gui::Widget> physical = physicalWindow_.lock();
        gui::Root* root = physical ? physical->root.get() : nullptr;
        if (!root) throwRuntimeError("The export window has no root to take the theme colours from");
        return writeXlsxTable(table, style_, *root);
    }
    return writeCsvTable(table, style_);
}

void TableExporter::writeChosenFile(const std::string& path, const TableData& table) {
    if (path.empty()) return;
    Shared<gui::Widget> physical = physicalWindow_.lock();
    if (!physical) return;
    // The bytes exist before the target is touched: a writer's failure leaves an earlier file as
    // it was.
    std::vector<u8> bytes;
    bool built = false;
    Func<void()> buildStep = [&] {
        bytes = buildBytes(table);
        built = true;
    };
    gui::notifyAlt(*physical, buildStep);
    if (!built) return;
    if (!writeFile(path, bytes.data(), bytes.size())) {
        log::write(log::Warn, "Cannot save the exported table to {}", path);
        gui::notify(*physical, gui::NotificationTitle::ERROR,
                    gui::translatedText(*physical, "CSV.FAILED_TO_SAVE_FILE"));
        return;
    }
    requestClose();
}

void TableExporter::requestClose() {
    Shared<gui::Widget> widget = physicalWindow_.lock();
    auto* physical = static_cast<gui::PhysicalWindow*>(widget.get());
    if (!physical) return;
    uniqptr<TableExporter>* slot = slot_;
    // Bound to this exporter's scope: when the owner has closed or replaced it meanwhile, the
    // job is dropped and the slot's new occupant stays.
    physical->eventQueue()->post(watcherMaster_, [slot] { close(*slot); });
}

Shared<gui::Window> TableExporter::window() const { return std::static_pointer_cast<gui::Window>(window_.lock()); }

std::vector<Shared<gui::CheckBox>> TableExporter::checkBoxes() const {
    std::vector<Shared<gui::CheckBox>> boxes;
    for (const Weak<gui::CheckBox>& box : checkBoxes_) boxes.push_back(box.lock());
    return boxes;
}

Shared<gui::MultiselectList> TableExporter::rowSelector() const { return rowSelector_.lock(); }

Shared<gui::Button> TableExporter::exportButton() const { return exportButton_.lock(); }

gui::LayoutContract tableExporterLayoutContract() {
    return {ExporterLayout,
            {
                {"flow_columns", gui::WidgetType::Flow},
                {"flow_select_rows", gui::WidgetType::Flow},
                {"selector_rows", gui::WidgetType::MultiselectList},
                {"but_export", gui::WidgetType::Button},
            }};
}
