// The pitch creator's library buttons (save, load, remove) and pitch files (export, import).

#include <unistd.h>

#include <fmt/format.h>

#include "cards/pitch_creator/card_pitch_creator.h"
#include "cards/visual/pitch_dropdown.h"
#include "cards/visual/pitch_menu.h"
#include "cards/visual/pitch_points_view.h"
#include "gui/file_selector/file_selector.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widget.h"
#include "util/dialogs/save_file_dialog.h"
#include "util/fs/file.h"
#include "util/json/json.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"
#include "workspace/export3/msgpack_document.h"
#include "workspace/pitches.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view ExportDialogTitle = "Export pitch to file";

}  // namespace

void CardPitchCreator::saveToLibrary() {
    try {
        Optional<i64> id = pitch_->ref.id;
        const std::vector<PitchListEntry> rows = workspace::pitchList(workspace_);
        // A row removed meanwhile (from another card) is no row to write over: the pitch is new again.
        if (id && std::none_of(rows.begin(), rows.end(), [&](const PitchListEntry& row) { return row.id == *id; }))
            id.reset();
        // Every other row's name counts, also for a pitch that has a row: no two rows share a name.
        for (const PitchListEntry& row : rows) {
            if (id && row.id == *id) continue;
            if (row.name == pitch_->name) {
                notifyError(translate("PITCH_CREATOR.NAME_OCCUPIED"));
                return;
            }
        }
        workspace::pitchSave(workspace_, *pitch_, id);
        pitch_->ref.id = id;
    } catch (const std::exception& error) {
        notifyError(error.what());
        return;
    }
    gui::notify(*content_, gui::NotificationTitle::SUCCESS, translate("PITCH_CREATOR.PITCH_SAVED_SUCCESSFULLY"));
}

namespace {

// The library's pitches (no built-in ones) in a menu at the mouse; a choice of a row calls onRow.
void chooseLibraryPitch(Workspace& workspace, WatcherMaster& owner, gui::WidgetHandle& handle, gui::Widget& anchor,
                        Func<void(i64)> onRow) {
    Func<void(visual::PitchRef)> onSelect = [onRow = std::move(onRow)](visual::PitchRef ref) mutable {
        if (ref.id) onRow(*ref.id);
    };
    visual::PitchDropdownOptions options{onSelect};
    options.includeBuiltIn = false;
    options.includeWorkspace = true;
    visual::showPitchMenu(&workspace, owner, handle, anchor, std::nullopt, options);
}

}  // namespace

void CardPitchCreator::loadFromLibrary() {
    chooseLibraryPitch(workspace_, watchers_, chooser_, *content_, [this](i64 id) { loadLibraryPitch(id); });
}

void CardPitchCreator::removeFromLibrary() {
    chooseLibraryPitch(workspace_, watchers_, chooser_, *content_, [this](i64 id) { removeLibraryPitch(id); });
}

void CardPitchCreator::loadLibraryPitch(i64 id) {
    auto loaded = std::make_shared<visual::Pitch>();
    visual::PitchRef ref;
    ref.id = id;
    try {
        // Read into a pitch of its own: a row that does not read leaves the card's pitch alone.
        if (!visual::Pitch::loadFrom(*loaded, &workspace_, ref)) return;
    } catch (const std::exception& error) {
        notifyError(fmt::format("Failed to parse JSON: {}", error.what()));
        return;
    }
    replacePitch(std::move(loaded));
    attachPitchView();
    syncControls();
}

void CardPitchCreator::removeLibraryPitch(i64 id) {
    try {
        workspace::pitchRemove(workspace_, id);
    } catch (const std::exception& error) {
        notifyError(error.what());
        return;
    }
    // The card's pitch was that row: a later save makes a new one, after the name check.
    if (pitch_->ref.id == id) pitch_->ref.id.reset();
}

void CardPitchCreator::exportToFile() {
    // The pitch as it is now: edits made while the dialog is open do not reach the file.
    auto snapshot = std::make_shared<ojson::Object>();
    visual::Pitch::toJson(*pitch_, *snapshot, true);
    saveDialog_.reset();
    SaveFileDialog::Params dialog;
    if (services_.dialogHost) services_.dialogHost(dialog.host);
    if (!dialog.host.events) {
        gui::Root* root = content_->root.get();
        if (!root) return;
        dialog.host.events = root->frameQueue();
    }
    dialog.title = std::string(ExportDialogTitle);
    dialog.filters = {std::string(PitchFileFilterName), std::string(PitchFilePattern)};
    dialog.defaultExtension = std::string(PitchFileExtension);
    // The dialog is the card's own: destroying the card stops it, and its answer never comes.
    dialog.callback = [this, snapshot](std::string path) { writeExportFile(path, *snapshot); };
    saveDialog_ = std::make_unique<SaveFileDialog>(dialog);
}

void CardPitchCreator::writeExportFile(const std::string& path, const ojson::Object& snapshot) {
    if (path.empty()) return;
    std::vector<u8> bytes;
    snapshot.writeMsgpack(bytes);
    // Written beside the target and renamed over it: a failed write leaves no truncated file. A
    // target the user may not write is refused, as opening it for writing would be.
    const bool readOnly = ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0;
    if (readOnly || !writeFile(path, bytes.data(), bytes.size())) {
        log::write(log::Warn, "Cannot save the pitch file {}", path);
        notifyError("Cannot save file");
    }
}

void CardPitchCreator::importFromFile() {
    gui::FileSelectorParams params;
    params.filters = {std::string(PitchFileFilterName), std::string(PitchFilePattern), "All files", "*"};
    gui::FileSelectorResult onResult = [this](std::vector<std::string> paths) {
        importPitchFile(paths);
        fileSelector_.reset();
    };
    uniqptr<gui::FileSelector> opened = services_.openSelector
                                            ? services_.openSelector(*content_, std::move(params), std::move(onResult))
                                            : gui::openFileSelector(gui::FileSelectorServices{}, *content_,
                                                                    std::move(params), std::move(onResult));
    // The new selector replaces one still open, whose answer then never comes.
    fileSelector_ = std::move(opened);
}

void CardPitchCreator::importPitchFile(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    const MsgPackDocument document = readMsgPackDocument(paths.front());
    if (document.ignored()) return;
    std::string error = document.error;
    auto imported = std::make_shared<visual::Pitch>();
    if (document.object) {
        editing_.endEditing();
        showEditingState();
        try {
            visual::Pitch::fromJson(*imported, document.root(), true);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    if (!error.empty()) {
        // Read into a pitch of its own: a file that fails half-way changes nothing.
        notifyError(fmt::format("Failed to parse JSON: {}", error));
        return;
    }
    // The pitch keeps its library row: saving writes the imported pitch over it.
    imported->ref.id = pitch_->ref.id;
    replacePitch(std::move(imported));
    attachPitchView();
    syncControls();
}
