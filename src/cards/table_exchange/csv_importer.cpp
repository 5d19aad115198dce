#include "cards/table_exchange/csv_importer.h"

#include <fmt/format.h>

#include "cards/table_exchange/csv_table.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/dropdown_list.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "util/co/event_queue.h"
#include "util/error.h"
#include "util/fs/file.h"
#include "util/log.h"

namespace {

constexpr const char* ImporterLayout = "layouts/csv_importer.xml";

}  // namespace

CsvImporter::CsvImporter(uniqptr<CsvImporter>& slot, CsvImportParams params)
    : slot_(&slot), params_(std::move(params)) {}

CsvImporter::~CsvImporter() {
    window_.close();
    fileSelector_.reset();
}

void CsvImporter::open(uniqptr<CsvImporter>& slot, CsvImportParams params) {
    close(slot);
    slot.reset(new CsvImporter(slot, std::move(params)));
    try {
        slot->start();
    } catch (...) {
        close(slot);
        throw;
    }
}

void CsvImporter::close(uniqptr<CsvImporter>& slot) {
    // Out of the slot first: whatever the destruction triggers finds the slot empty.
    uniqptr<CsvImporter> closing = std::move(slot);
}

void CsvImporter::start() {
    if (!params_.parent) throwRuntimeError("The CSV import needs the caller's window");
    if (gui::PhysicalWindow* physical = params_.parent->getPhysicalWindow())
        physicalWindow_ = physical->weak_from_this();
    gui::FileSelectorParams selector;
    selector.mode = gui::FileSelectorMode::selectFile;
    selector.filters = {"CSV File", "*.csv", "All files", "*"};
    fileSelector_.reset();
    fileSelector_ = gui::openFileSelector(std::move(params_.program), *params_.parent, std::move(selector),
                                          [this](std::vector<std::string> paths) { loadChosenFile(std::move(paths)); });
}

void CsvImporter::loadChosenFile(std::vector<std::string> paths) {
    Shared<gui::Widget> physical = physicalWindow_.lock();
    if (paths.empty() || !physical) {
        requestClose();
        return;
    }
    File file;
    if (!file.open(paths.front(), "rb")) {
        log::write(log::Warn, "Cannot open the CSV file {}", paths.front());
        gui::notify(*physical, gui::NotificationTitle::ERROR,
                    gui::translatedText(*physical, "CSV.FAILED_TO_LOAD_FILE"));
        requestClose();
        return;
    }
    bool readError = false;
    uniqdata<unsigned char> bytes = file.readAll(&readError);
    if (readError) {
        requestClose();
        return;
    }
    auto table = std::make_shared<TableData>();
    if (!readCsvTable(bytes.data(), bytes.size(), *table)) {
        gui::notify(*physical, gui::NotificationTitle::ERROR, gui::translatedText(*physical, "CSV.INVALID_CSV_FILE"));
        requestClose();
        return;
    }
    buildMappingWindow(table);
    // The selector owns the callable that runs now: it goes once that has returned.
    static_cast<gui::PhysicalWindow&>(*physical).eventQueue()->post([done = std::move(fileSelector_)] {});
}

void CsvImporter::buildMappingWindow(const Shared<TableData>& table) {
    gui::WindowParams windowParams;
    windowParams.title = "CSV.IMPORT";
    windowParams.size = Vec2f{300.0f, 300.0f};
    Shared<gui::Window> window = gui::makeChild<gui::Window>(*params_.parent, std::move(windowParams));
    window_ = window;
    window->setOnClose([this, watcher = watcherMaster_.makeWatcher()](bool explicitClose) {
        if (explicitClose && watcher->isValid()) requestClose();
    });
    gui::XmlLayout layout = gui::loadLayout(*window->getContent(), ImporterLayout);
    Shared<gui::Flow> columns = layout.get<gui::Flow>("flow_columns");

    mappings_.clear();
    mappings_.reserve(table->header.size());
    for (std::size_t column = 0; column < table->header.size(); ++column) {
        CsvColumnMapping& mapping = mappings_.emplace_back();
        mapping.columnName = table->header[column];
        // Only an exact match: letter case counts and nothing is trimmed.
        for (const std::string& field : params_.fields) {
            if (field == mapping.columnName) mapping.fieldName = field;
        }
        Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*columns);
        row->setDirection(gui::FlowDirection::Right).setSpacing(16.0f);
        Shared<gui::Text> label = gui::makeChild<gui::Text>(*row);
        label->setText(fmt::format("{} --> ", mapping.columnName));
        label->setMarginTop(4.0f);
        // A fixed width lines the drop-downs up; a longer title ends in an ellipsis.
        label->setBreakWidthAuto();
        label->setEllipsis(true);
        label->setDimensions({100.0f, 24.0f});
        Shared<gui::DropdownList> dropdown = gui::makeChild<gui::DropdownList>(*row);
        dropdown->setDimensions({150.0f, 24.0f});
        dropdown->addItem(EmptyFieldKey, "EMPTY", true, {});
        for (const std::string& field : params_.fields) dropdown->addItem(field, field, false, {});
        dropdown->setOnSelect(watcherMaster_, [this, column](std::string_view key) { onFieldSelected(column, key); });
        dropdown->select(mapping.fieldName.empty() ? std::string_view(EmptyFieldKey) : mapping.fieldName, true, false);
        mapping.row = row;
        mapping.label = label;
        mapping.dropdown = dropdown;
    }

    Shared<gui::Button> button = layout.get<gui::Button>("but_import");
    button->setOnClick(watcherMaster_, [this, table] { importClicked(*table); });
    importButton_ = button;
}

void CsvImporter::onFieldSelected(std::size_t column, std::string_view key) {
    if (column >= mappings_.size()) return;
    mappings_[column].fieldName = key == EmptyFieldKey ? std::string() : std::string(key);
}

void CsvImporter::importClicked(const TableData& table) {
    TableData result;
    for (const CsvColumnMapping& mapping : mappings_) {
        if (!mapping.fieldName.empty()) result.header.push_back(mapping.fieldName);
    }
    result.rows.reserve(table.rows.size());
    for (const std::vector<TableCell>& row : table.rows) {
        std::vector<TableCell>& out = result.rows.emplace_back();
        for (std::size_t h = 0; h < row.size() && h < mappings_.size(); ++h) {
            if (!mappings_[h].fieldName.empty()) out.push_back(row[h]);
        }
    }
    // The caller may close this importer from its callback.
    Shared<Watcher> alive = watcherMaster_.makeWatcher();
    if (params_.onImport) params_.onImport(result);
    if (alive->isValid()) requestClose();
}

void CsvImporter::requestClose() {
    Shared<gui::Widget> widget = physicalWindow_.lock();
    auto* physical = static_cast<gui::PhysicalWindow*>(widget.get());
    if (!physical) return;
    uniqptr<CsvImporter>* slot = slot_;
    // Bound to this importer's scope: a new import or the owner's own close meanwhile drops it.
    physical->eventQueue()->post(watcherMaster_, [slot] { close(*slot); });
}

Shared<gui::Window> CsvImporter::window() const { return std::static_pointer_cast<gui::Window>(window_.lock()); }

Shared<gui::Button> CsvImporter::importButton() const { return importButton_.lock(); }

gui::LayoutContract csvImporterLayoutContract() {
    return {ImporterLayout,
            {
                {"flow_columns", gui::WidgetType::Flow},
                {"but_import", gui::WidgetType::Button},
            }};
}
