// The menu of an angle of the streams view: play it, rename it, edit its time shift, remove it.
// Rename, time shift and remove change the document: each takes an undo point first and marks
// the tagging changed, so that the change is saved and can be undone.

#include "categories/tagging/streams/streams_view.h"

#include "cards/video_player/video_player.h"
#include "categories/tagging/streams/time_shift_popup.h"
#include "categories/tagging/tagging_editor.h"
#include "clip/clip.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/message_box.h"
#include "gui/root.h"
#include "workspace/media/media.h"
#include "workspace/media_description.h"
#include "workspace/media_rows.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

// The menu's remaining option: the row height every entry is given.
constexpr float AngleMenuRowHeight = 28.0f;
constexpr u32 RenameLengthLimit = 30;

struct AngleMenuRow {
    AngleMenuEntry id;
    const char* key;
    const char* icon;
    const char* tint;
};
constexpr AngleMenuRow AngleMenuRows[] = {
    {AngleMenuEntry::play, "PLAY", "icons/video_play.webp", nullptr},
    {AngleMenuEntry::rename, "RENAME", "icons/abc.webp", nullptr},
    {AngleMenuEntry::timeShift, "TAGGING.TIME_SHIFT", "icons/drawing/add_timer.webp", nullptr},
    {AngleMenuEntry::remove, "REMOVE", "icons/x.webp", "red"},
};

}  // namespace

void StreamsView::beginDocumentChange() { editor_.beginChange(); }

void StreamsView::endDocumentChange() { editor_.tagging().markChanged(); }

void StreamsView::openAngleMenu(const Uuid& media) {
    Shared<gui::Widget> parent = parent_.lock();
    if (!parent) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu_, *parent, std::nullopt);
    const AngleEntry* angle = findAngle(media);
    if (!menu || !angle) return;
    gui::Root* root = parent->root.get();
    const bool hasRecord = angle->stream() != nullptr;
    for (const AngleMenuRow& row : AngleMenuRows) {
        if (row.id == AngleMenuEntry::play && mode_ == tagging_data::StreamViewMode::grid) continue;
        gui::ContextMenu::ItemStyle style;
        style.icon = gui::layoutTexture(root, row.icon);
        if (row.tint && root) {
            const Vec4f tint = root->getColor(row.tint);
            style.iconColor = {tint.x, tint.y, tint.z};
        }
        style.height = AngleMenuRowHeight;
        switch (row.id) {
        case AngleMenuEntry::play: style.enabled = true; break;
        case AngleMenuEntry::rename: style.enabled = hasRecord; break;
        case AngleMenuEntry::timeShift:
        case AngleMenuEntry::remove: style.enabled = !angle->master; break;
        }
        menu->addButton(static_cast<u32>(row.id), row.key, true, std::move(style));
    }
    menu->setOnSubmit(watchers_, [this, media](u32 id) { onAngleMenu(media, id); });
}

void StreamsView::onAngleMenu(const Uuid& media, u32 id) {
    switch (static_cast<AngleMenuEntry>(id)) {
    case AngleMenuEntry::remove: {
        Shared<gui::Widget> parent = parent_.lock();
        if (!parent) return;
        const std::string text = editor_.program().translate("ARE_YOU_SURE");
        gui::MessageBoxYesNoParams params;
        params.text = text;
        gui::createMessageBoxYesNo(
            *parent, watchers_, [this, media](bool yes) { onRemoveConfirmed(media, yes); }, params);
        return;
    }
    case AngleMenuEntry::play:
        if (AngleEntry* angle = findAngle(media)) playAngle(*angle);
        return;
    case AngleMenuEntry::rename: openRenamePopup(media); return;
    case AngleMenuEntry::timeShift: editTimeShift(media); return;
    }
}

void StreamsView::onRemoveConfirmed(const Uuid& media, bool yes) {
    if (!yes) return;
    std::vector<tagging_data::AttachedStream>& streams = editor_.tagging().attachedStreams;
    auto it = std::find_if(streams.begin(), streams.end(),
                           [&media](const tagging_data::AttachedStream& stream) { return stream.mediaUuid == media; });
    if (it == streams.end()) return;
    beginDocumentChange();
    streams.erase(it);
    endDocumentChange();
    clearAngles();
    buildAngles();
}

void StreamsView::openRenamePopup(const Uuid& media) {
    AngleEntry* angle = findAngle(media);
    Shared<gui::Widget> parent = parent_.lock();
    if (!angle || !parent) return;
    const auto description = workspace::mediaGetDescriptionByUuid(editor_.workspace(), MediaUuid(media));
    if (!description.has_value()) return;
    const tagging_data::AttachedStream* record = angle->stream();
    dialogs::PopupEditBox::Params params;
    params.maxLength = RenameLengthLimit;
    params.title = "RENAME";
    // An emptied name gives the angle its media's name back.
    params.allowEmpty = true;
    params.text = record && !record->name.empty() ? record->name : description->name;
    renamePopup_.reset();
    renamePopup_ = std::make_unique<dialogs::PopupEditBox>(*parent, std::move(params));
    // Run last by the popup's close, which allows it to go.
    renamePopup_->onDone = [this] { renamePopup_.reset(); };
    renamePopup_->setOnSubmit(watchers_, [this, media](std::string_view text) { onRenamed(media, text); });
}

void StreamsView::onRenamed(const Uuid& media, std::string_view text) {
    AngleEntry* angle = findAngle(media);
    if (!angle) return;
    tagging_data::AttachedStream* record = angle->stream();
    if (!record) return;
    beginDocumentChange();
    // The record is looked up again: the undo snapshot leaves the document where it was.
    record = angle->stream();
    if (!record) return;
    record->name = std::string(text);
    endDocumentChange();
    clearAngles();
    buildAngles();
}

void StreamsView::pauseDrivingPlayer() {
    Shared<VideoPlayer> driving;
    if (isSidebar()) driving = editor_.activePlayer();
    else if (!angles_.empty()) driving = angles_.front()->player;
    if (driving) driving->setPaused(true);
}

void StreamsView::editTimeShift(const Uuid& media) {
    AngleEntry* angle = findAngle(media);
    if (!angle) return;
    pauseDrivingPlayer();
    playAngle(*angle, [this, media] { openTimeShiftPopup(media); });
}

void StreamsView::openTimeShiftPopup(const Uuid& media) {
    AngleEntry* angle = findAngle(media);
    Shared<gui::Widget> parent = parent_.lock();
    if (!angle || !parent) return;
    const tagging_data::AttachedStream* record = angle->stream();
    if (!record) return;
    timeShiftPopup_.reset();
    shiftChangeTaken_ = false;
    TimeShiftPopupParams params;
    params.shift = record->timeShift;
    params.onChange = [this, media](float shift) { onTimeShiftChosen(media, shift); };
    timeShiftPopup_ = std::make_unique<TimeShiftPopup>(*parent, std::move(params));
    // Run last by the popup's close, which allows it to go.
    timeShiftPopup_->onDone = [this] { timeShiftPopup_.reset(); };
}

void StreamsView::onTimeShiftChosen(const Uuid& media, float shift) {
    AngleEntry* angle = findAngle(media);
    if (!angle || !angle->stream()) return;
    if (!shiftChangeTaken_) {
        beginDocumentChange();
        shiftChangeTaken_ = true;
    }
    tagging_data::AttachedStream* record = angle->stream();
    if (!record) return;
    record->timeShift = shift;
    endDocumentChange();
    if (clipShowsMedia(editor_.clip(), media)) editor_.setMainClip(editor_.clip(), false, shift);
    for (const uniqptr<AngleEntry>& each : angles_) syncAngle(*each);
    for (const uniqptr<AngleEntry>& each : angles_) updateTimeShiftLabel(*each);
}

}  // namespace categories::tagging
