// The bottom bar's answers to the timeline and its view: a double click describes an event or
// edits its range, the right button opens the event menu with the timeline's own entries, the
// view's own playback takes the controls from the player, keys on the tag rows go to the
// timeline and then to the editor, the marked range is painted over the rows, and a live
// recording of the tagging's media stretches the time line.

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "cards/timeline/timeline_area.h"
#include "cards/timeline/timeline_view.h"
#include "cards/video_player/video_player.h"
#include "categories/tagging/entity_event_index.h"
#include "categories/tagging/marked_range.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_editor_bottom.h"
#include "gui/event.h"
#include "gui/menus/context_menu.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "program/keybindings/keybinding_container.h"
#include "program/keybindings/keybinding_match.h"
#include "program/settings.h"
#include "util/render/renderer.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/workspace.h"

namespace categories::tagging {

void TaggingEditorBottom::onEntityDoubleClicked(TimelineEntity* entity) {
    if (!entity) return;
    const tagging_data::EntityHandle handle = editor_.eventIndex().handleOf(entity->owner());
    const tagging_data::TagEntity* event = tagging_.entities.find(handle);
    if (!event) return;
    if (editor_.program().settings().tagging_open_td_double_click_TIMELINE) {
        editor_.openDescribeWindow(handle);
        return;
    }
    if (!editor_.eventIndex().entityOf(handle)) return;
    // From the bar there is no list to step through: the popup edits this one event.
    editor_.openTagEdit(handle, TagStepHandler(), event->timeStart);
}

void TaggingEditorBottom::onEntityContext(TimelineEntity* entity) {
    if (!entity) return;
    editor_.showEventContextMenu(
        entity, [this](gui::ContextMenu& menu) { timeline_.contextMenu(menu); },
        [this](u32 id) {
            if (!view_) return false;
            return timeline_.onMenuAction(id, *view_, [this] { editor_.beginChange(); });
        });
}

void TaggingEditorBottom::onPlayingChanged(bool playing) {
    scrub_ = playing;
    Shared<VideoPlayer> player = editor_.lockVideoPlayer();
    if (player && playing) player->setPaused(true);
    // While the view plays on its own, the player's controls and the seeks of edge drags would
    // fight it for the time.
    if (player) player->setPlaybackEnabled(!playing);
    timeline_.setCursorFollowsResize(!playing);
}

bool TaggingEditorBottom::onCanvasInput(const gui::Event& event) {
    if (!area_ || !view_) return false;
    gui::Widget& canvas = area_->widget();
    gui::Root* root = canvas.root.get();
    if (!root) return false;
    if (event.kind == gui::EventKind::MouseDown) {
        // A press on the tag rows gives them the keys.
        const Vec2f at = root->getMousePos();
        const Vec2f origin = canvas.getAbsolutePosition();
        if (at.x >= origin.x && at.y >= origin.y && at.x <= origin.x + canvas.dimensions.x &&
            at.y <= origin.y + canvas.dimensions.y)
            canvas.focus();
    }
    if (timeline_.handleInput(area_, view_, event)) return true;
    if (event.kind != gui::EventKind::KeyDown && event.kind != gui::EventKind::ControlKey) return false;
    // Every widget sees every key: only those typed while the rows have the focus are theirs (the
    // focused player hands the editor its own).
    if (root->getFocused() != &canvas) return false;
    KeybindingContainer& bindings = editor_.program().keybindings();
    if (isShortcutEvent(event, false) && bindings.tryFindContainer("timeline") &&
        timeline_.handleKeyAction(bindings, event, *view_, [this] {
            editor_.beginChange();
            editor_.redrawTimeline();
        }))
        return true;
    return editor_.handleKeyEvent(event, false);
}

void TaggingEditorBottom::drawMarkedRange(gui::Painter& painter) {
    if (!area_ || !view_) return;
    gui::Widget& canvas = area_->widget();
    gui::RendererBackend* backend = gui::rendererBackendOf(canvas);
    if (!backend) return;
    const Vec2f origin = painter.currentTransform();
    const Optional<CutOverlayRect> rect = markedRangeRect(
        editor_.markedRange(), [&](float seconds) { return origin.x + view_->timeToPixel(seconds); });
    if (!rect || rect->x1 <= rect->x0) return;
    backend->renderer().drawRect(rect->color, {rect->x0, origin.y}, {rect->x1 - rect->x0, canvas.dimensions.y});
}

void TaggingEditorBottom::updateLiveLength() {
    if (!view_) return;
    const Optional<MediaID> media = tagging_.resolveMediaId(workspace_);
    for (const Shared<StreamingVideo>& stream : workspace_.streamingVideos()) {
        if (!stream) continue;
        const bool matches = stream->mediaId.has_value() == media.has_value() &&
                             (!media.has_value() || *stream->mediaId == *media);
        if (!matches) continue;
        view_->setFallbackFrameCount(static_cast<i32>(stream->livePosition() * view_->fps()));
        editor_.redrawTimeline();
        return;
    }
}

}  // namespace categories::tagging
