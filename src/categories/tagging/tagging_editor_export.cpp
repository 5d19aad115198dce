// The tagging editor's EXPORT menu and its exports: instances XML, the tagging as a ".zem3" or
// JSON export file, and the tag table through the table exporter.

#include "app/program.h"
#include "cards/entity_list/entity_cache.h"
#include "categories/tagging/tag_table_export.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_pitch_step.h"
#include "categories/tagging/transfer_menus.h"
#include "categories/tagging/transfer_slots.h"
#include "visual/pitch/pitch.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/loading_handler.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/export_file.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tagging_xml/instances_xml_export.h"

namespace categories::tagging {

namespace {

struct TaggingExportState {
    TaggingEditorPimpl* editor = nullptr;
    bool selectedOnly = false;
    i32 format = 1;
};

// Starts the editor's one save dialog; one still open is stopped and never answers.
void openTransferSaveDialog(TaggingEditorPimpl& editor, std::string title, std::string defaultName,
                            std::vector<std::string> filters, std::string extension,
                            Func<void(std::string path)> onResult) {
    TaggingTransferSlots& slots = editor.transferSlots();
    slots.saveDialog.reset();
    SaveFileDialog::Params params;
    params.host.events = editor.program().eventQueue();
    params.title = std::move(title);
    params.defaultPath = std::move(defaultName);
    params.filters = std::move(filters);
    params.defaultExtension = std::move(extension);
    params.callback = [onResult = std::move(onResult),
                       watcher = editor.watcherMaster().makeWatcher()](std::string path) mutable {
        if (watcher->isValid() && !path.empty()) onResult(std::move(path));
    };
    if (slots.openSaveDialog)
        slots.saveDialog = slots.openSaveDialog(params);
    else
        slots.saveDialog = std::make_unique<SaveFileDialog>(params);
}

void notifyCannotSave(TaggingEditorPimpl& editor) {
    if (gui::Root* root = editor.program().guiRoot())
        gui::notify(*root, gui::NotificationTitle::ERROR, "Cannot save file");
}

// The tagging as it is when the file was chosen, with the selection of that moment.
void writeTaggingExportFile(const TaggingExportState& state, const std::string& path) {
    if (path.empty()) return;
    TaggingEditorPimpl& editor = *state.editor;
    std::vector<tagging_data::EntityHandle> selection;
    if (state.selectedOnly) selection = editor.selectedEventHandles();
    db::TaggingData document;
    document.assignFrom({&editor.tagging(), std::move(selection), true});
    document.uuid = Uuid::random();
    document.prune();
    exporter3::ExportRequest request;
    request.workspace = &editor.workspace();
    request.records.emplace_back(std::move(document));
    request.format = state.format == 0 ? exporter3::FileFormat::json : exporter3::FileFormat::binary;
    Expected<EmptyType> written = exporter3::writeFile(path, request);
    if (!written) {
        if (gui::Root* root = editor.program().guiRoot()) gui::notifyOnError(*root, written.error().message);
    }
}

}  // namespace

void TaggingEditorPimpl::openExportMenu() {
    if (!root_) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(transferSlots_->contextMenu, *root_, std::nullopt);
    addTransferMenuRows(*menu, root_, exportMenuRows(),
                        {program_.translate("EXPORT"), program_.translate("CLIP_CUTTING.SELECTED_ONLY")});
    menu->setOnSubmit(watcherMaster_, [this](u32 id) {
        const ExportMenuChoice choice = exportMenuChoice(id);
        switch (choice.action) {
            case ExportMenuAction::taggingFile: exportTaggingToFile(choice.selectedOnly, choice.format); break;
            case ExportMenuAction::xml: exportXmlToFile(choice.selectedOnly); break;
            case ExportMenuAction::table: exportTable(choice.selectedOnly, choice.format); break;
            case ExportMenuAction::none: break;
        }
    });
}

void TaggingEditorPimpl::exportXmlToFile(bool selectedOnly) {
    std::vector<tagging_data::EntityHandle> selection;
    if (selectedOnly) selection = selectedEventHandles();
    // A snapshot now: what changes while the dialog is open is not in the file.
    std::string text = tagging_xml::exportInstancesXml(workspace_, *tagging_, selection);
    openTransferSaveDialog(*this, "Export XML to file", "tagging.xml", {"Standard XML", "*.xml"}, "xml",
                           [this, text = std::move(text)](std::string path) {
                               // Written beside the target, flushed and renamed over it: a failed
                               // write keeps an earlier file whole.
                               if (!exporter3::writeFileBytes(path, text.data(), text.size())) notifyCannotSave(*this);
                           });
}

void TaggingEditorPimpl::exportTaggingToFile(bool selectedOnly, i32 format) {
    std::vector<std::string> filters;
    std::string name;
    std::string extension;
    if (format == 1) {
        filters = {"Orvanta Tagging", "*.zem3"};
        name = "tagging.zem3";
        extension = "zem3";
    } else if (format == 0) {
        filters = {"Orvanta Tagging", "*.json"};
        name = "tagging.json";
        extension = "json";
    }
    TaggingExportState state{this, selectedOnly, format};
    openTransferSaveDialog(*this, "Export tagging to file", std::move(name), std::move(filters), std::move(extension),
                           [state](std::string path) { writeTaggingExportFile(state, path); });
}

void TaggingEditorPimpl::exportTable(bool selectedOnly, i32 format) {
    // Positions are given in metres of the tagging's pitch.
    pitchStep_->withPitch(watcherMaster_, [this, format, selectedOnly](Shared<visual::Pitch> pitch) {
        openTagTableExport(format, selectedOnly, pitch);
    });
}

void TaggingEditorPimpl::openTagTableExport(i32 format, bool selectedOnly, const Shared<visual::Pitch>& pitch) {
    if (!pitch || !root_) return;
    auto source = std::make_shared<TagTableSource>();
    source->tagging = tagging_;
    source->cache = entityCache_.get();
    source->pitchWidth = pitch->width();
    source->pitchHeight = pitch->height();
    source->selectedOnly = selectedOnly;
    if (selectedOnly) source->selected = selectedEventHandles();

    TableExportParams params;
    params.program = [queue = program_.eventQueue()](DialogHost& host) { host.events = queue; };
    params.parent = root_->getTopWidget();
    params.getData = [source](const std::vector<std::string>& columns) {
        TableData table;
        table.header = columns;
        table.rows = buildTagTableRows(*source, columns);
        return table;
    };
    params.listColumns = [] { return tagTableColumns(); };
    params.format = format == 1 ? TableExportFormat::xlsx : TableExportFormat::csv;
    const Vec4f accent = root_->getColor("accent");
    params.headerColor = Vec3f{accent.x, accent.y, accent.z};
    params.fileName = tagging_->name.empty() ? std::string("tagging") : tagging_->name;
    TableExporter::open(transferSlots_->tableExporter, std::move(params));
}

}  // namespace categories::tagging
