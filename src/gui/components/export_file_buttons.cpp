#include "gui/components/export_file_buttons.h"

#include <fmt/format.h>

#include "gui/popups/notification.h"
#include "gui/popups/translated_text.h"
#include "gui/widgets/button.h"

namespace gui {

namespace {

std::string_view extensionOf(const ExportFileButtons::Options& options) {
    return options.currentFormat != 0 ? "zem3" : "zem";
}

std::string tooltipOf(const Widget& parent, std::string_view key, const ExportFileButtons::Options& options) {
    std::string_view suffix = options.currentFormat != 0 ? "" : " (Old format)";
    return fmt::format("{} (.{}){}", translatedText(parent, key), extensionOf(options), suffix);
}

Shared<Button> makeIconButton(Widget& parent, std::string_view icon, const std::string& tooltip) {
    Shared<Button> button = makeChild<Button>(parent);
    button->setIcon(icon, 0.6f);
    button->setAlign(0);
    button->setDimensions({24.0f, 24.0f});
    button->setTooltipText(tooltip, false);
    return button;
}

// The owner's import or export, with its exception shown to the user; the parent may be gone
// by the time a dialog answers.
void runReportingErrors(const Weak<Widget>& anchor, Func<void()> action) {
    if (Shared<Widget> widget = anchor.lock()) {
        notifyAlt(*widget, action);
        return;
    }
    action();
}

}  // namespace

void ExportFileButtons::build(ExportFileButtons& record, Options options) {
    auto shared = std::make_shared<Options>(std::move(options));
    Widget& parent = *shared->parent;
    Shared<Button> importButton = makeIconButton(parent, "icons/download_symbolic.webp",
                                                 tooltipOf(parent, "IMPORT", *shared));
    importButton->setOnClick(record.watchers, [&record, shared] { importAction(record, shared); });
    Shared<Button> exportButton = makeIconButton(parent, "icons/upload_symbolic.webp",
                                                 tooltipOf(parent, "EXPORT", *shared));
    exportButton->setOnClick(record.watchers, [&record, shared] { exportAction(record, shared); });
    record.lastPath.clear();
    if (!shared->onImport) importButton->setVisible(false);
    if (!shared->onExport) exportButton->setVisible(false);
    record.importButton = importButton;
    record.exportButton = exportButton;
}

void ExportFileButtons::exportAction(ExportFileButtons& record, const Shared<Options>& options) {
    if (!options->onExport) return;
    if (!options->useSaveDialog) {
        options->onExport(std::string());
        return;
    }
    record.saveDialog.reset();
    SaveFileDialog::Params params;
    if (options->describeHost) options->describeHost(params.host);
    params.title = translatedText(*options->parent, "EXPORT");
    params.defaultPath = record.lastPath;
    params.filters = {"Orvanta Export file", fmt::format("*.{}", extensionOf(*options))};
    params.defaultExtension = std::string(extensionOf(*options));
    Weak<Widget> anchor = options->parent->weak_from_this();
    params.callback = [&record, options, anchor](std::string path) {
        if (path.empty()) return;
        record.lastPath = path;
        runReportingErrors(anchor, [&] { options->onExport(std::move(path)); });
    };
    if (options->openSaveDialog) record.saveDialog = options->openSaveDialog(params);
}

void ExportFileButtons::importAction(ExportFileButtons& record, const Shared<Options>& options) {
    if (!options->onImport || !options->openSelector) return;
    FileSelectorParams params;
    params.title = translatedText(*options->parent, "IMPORT");
    params.mode = FileSelectorMode::selectFile;
    params.startDirectory = record.lastPath;
    params.filters = {"All files", "*", "Orvanta Export File", fmt::format("*{}", extensionOf(*options))};
    Weak<Widget> anchor = options->parent->weak_from_this();
    record.fileSelector.reset();
    record.fileSelector = options->openSelector(
        *options->parent, std::move(params), [&record, options, anchor](std::vector<std::string> paths) {
            if (paths.empty()) return;
            record.lastPath = paths.front();
            runReportingErrors(anchor, [&] { options->onImport(paths.front()); });
        });
}

}  // namespace gui
