// The selection queue of the actions screen in the settings panel, playing a result in the
// program's video player, autoplay through the queue, and the rubber band over the cells.

#include "app/program.h"
#include "cards/video_player/video_player.h"
#include "categories/actions/actions_private.h"
#include "clip/clip.h"
#include "clip/workspace_clip.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/image.h"
#include "gui/widgets/loading_handler.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "util/log.h"
#include "workspace/media_rows.h"
#include "workspace/workspace.h"

namespace category {

namespace {

Shared<gui::Button> addPanelButton(gui::Widget& parent, std::string_view key, std::string_view icon) {
    auto button = gui::makeChild<gui::Button>(parent);
    button->setTranslation(key);
    button->setIcon(icon, 0.6f);
    button->setIconBesideText(true);
    button->setDimensions({224, 32});
    return button;
}

}  // namespace

void Actions::P::buildQueuePanel() {
    Shared<gui::Flow> list = panel.queueList.lock();
    if (!list) {
        gui::Widget* flow = program.settingsFlow();
        if (!flow) return;
        auto title = gui::makeChild<gui::Text>(*flow);
        title->setPtSize(18);
        title->setTranslation("QUEUE");
        // Rendering, cutting into a directory and montages of the queue come with the name
        // builder; until then the queue offers selection and autoplay.
        auto grid = gui::makeChild<gui::Grid>(*flow);
        grid->setLayout(2, 1);
        grid->setWidthFromParent(0);
        grid->setSpacing(4);
        auto deselect = addPanelButton(*grid, "MEDIA_LIST.SELECTION.DESELECT_ALL", "icons/remove_selected.webp");
        deselect->setOnClick(watchers, [this] { queueClear(); });
        auto selectAll = addPanelButton(*grid, "SELECT_ALL", "icons/select.webp");
        selectAll->setOnClick(watchers, [this] { queueAddAll(); });
        auto check = gui::makeChild<gui::CheckBox>(*flow);
        check->setTranslation("AUTOPLAY");
        gui::bindCheckBox(*check, watchers, autoplay);
        auto count = gui::makeChild<gui::Text>(*flow);
        panel.queueCount = count;
        list = gui::makeChild<gui::Flow>(*flow);
        list->setDirection(gui::FlowDirection::Down);
        list->setSpacing(8);
        list->setWidthFromParent(0);
        list->setReorderable(true);
        list->setOnReorder(watchers, [this](u32, u32) { reorderQueue(); });
        panel.queueList = list;
    }
    list->clearChildren();
    std::unordered_map<Uuid, std::string> mediaNames;
    for (QueueEntry& entry : queue) {
        Weak<ActionResult> weak = entry.result;
        auto row = gui::makeChild<gui::Flow>(*list);
        row->setDirection(gui::FlowDirection::Right);
        entry.row = row;
        auto remove = gui::makeChild<gui::Button>(*row);
        remove->setDimensions({24, 80});
        remove->setIcon("icons/x.webp", 0.2f);
        remove->setOnClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) {
                queueRemoveOne(alive.get());
                buildQueuePanel();
            }
        });
        auto button = gui::makeChild<gui::Button>(*row);
        button->setWidthFromParent(-24);
        button->setDimensions({200, 80});
        entry.result->queueButton = button;
        button->setOnClick(watchers, [this, weak] {
            if (Shared<ActionResult> alive = weak.lock()) playResult(alive);
        });
        auto background = gui::makeChild<gui::Image>(*button);
        background->setFill(gui::ImageFill::Cover);
        background->setWidthFromParent(0);
        background->setHeightFromParent(0);
        background->setColor({1, 1, 1, 0.3f});
        if (entry.result->thumbnail) background->setTexture(entry.result->thumbnail);
        auto column = gui::makeChild<gui::Flow>(*button);
        column->setDirection(gui::FlowDirection::Down);
        column->setMarginTop(2);
        column->setMarginLeft(4);
        auto name = mediaNames.find(entry.result->mediaUuid);
        if (name == mediaNames.end())
            name = mediaNames.emplace(entry.result->mediaUuid, mediaNameOf(entry.result->mediaUuid)).first;
        buildResultInfo(*column, *entry.result, name->second.empty() ? nullptr : &name->second, 0.9f);
    }
    recolorResultCells();
}

void Actions::P::queueAddOne(const Shared<ActionResult>& result) {
    if (queueAdd(queue, result)) updateQueueCount();
    buildQueuePanel();
    if (markDone(doneResults, *result)) recolorResultCells();
}

void Actions::P::queueAddAll() {
    for (const Shared<ActionResult>& result : results)
        if (queueAdd(queue, result)) updateQueueCount();
    buildQueuePanel();
}

void Actions::P::queueClear() {
    for (QueueEntry& entry : queue)
        if (entry.result) entry.result->queueButton.reset();
    queue.clear();
    buildQueuePanel();
    updateQueueCount();
}

void Actions::P::queueRemoveOne(const ActionResult* result) {
    if (queueRemove(queue, result)) updateQueueCount();
}

void Actions::P::reorderQueue() {
    Shared<gui::Flow> list = panel.queueList.lock();
    if (!list) return;
    std::vector<const gui::Widget*> rows;
    for (const Shared<gui::Widget>& child : list->children) rows.push_back(child.get());
    queue = reorderedQueue(queue, rows);
    updateQueueCount();
}

void Actions::P::selectByRectangle(Vec4f rect) {
    bool added = false;
    const Shared<ActionResult> playing = nowPlaying.lock();
    for (const Shared<ActionResult>& result : results) {
        Shared<gui::Widget> cell = result->cell.lock();
        if (!cell) continue;
        const Vec2f position = cell->getAbsolutePosition();
        const Vec4f cellRect{position.x, position.y, cell->dimensions.x, cell->dimensions.y};
        if (!rectanglesMeet(rect, cellRect) || isQueued(queue, *result)) continue;
        queueAdd(queue, result);
        markDone(doneResults, *result);
        // Painted at once; the rows are rebuilt once after the whole band.
        const Vec4f color = resultStateColor(playing == result, true);
        if (Shared<gui::Button> button = result->cellButton.lock()) button->setBackgroundColor(color);
        if (Shared<gui::Button> button = result->queueButton.lock()) button->setBackgroundColor(color);
        added = true;
    }
    if (added) {
        updateQueueCount();
        buildQueuePanel();
    }
}

void Actions::P::playResult(const Shared<ActionResult>& result) {
    playingClip.reset();
    VideoPlayer* player = videoPlayer();
    if (player) player->setClip(nullptr, false, true);
    nowPlaying = result;
    recolorResultCells();
    auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(result->mediaUuid));
    if (!id) return;
    workspace::mediaLoadThen(workspace, watchers, *id, [this, result](AsyncResult<workspace::MediaAndClip>&& loaded) {
        if (!loaded) {
            gui::notifyOnError(*panel.listParent, loaded.errorText());
            return;
        }
        playingClip = loaded.get().clip;
        const float begin = result->begin + result->shift;
        const float end = result->end + result->shift;
        playingClip->seekTime(begin);
        VideoPlayer* target = videoPlayer();
        if (!target) return;
        target->setClip(playingClip, false, true);
        target->setPaused(false);
        target->setPlayRange(begin, end);
    });
}

void Actions::P::playNextQueued() {
    if (!autoplay.value) return;
    Shared<ActionResult> finished = nowPlaying.lock();
    if (!finished) return;
    // A looping player ends its range without pausing: that is no end of playback.
    if (VideoPlayer* player = videoPlayer(); player && player->isPlaying()) return;
    if (Shared<ActionResult> next = nextQueuedAfter(queue, finished.get())) playResult(next);
}

void Actions::P::editResultTag(const Shared<ActionResult>& result) {
    auto id = workspace::mediaIdFromUuid(workspace, MediaUuid(result->mediaUuid));
    if (!id) return;
    // The tag edit popup comes with the tagging editor; until it is there the edit action only
    // stops the player, so that the analyst can edit the event in the tagging editor.
    if (VideoPlayer* player = videoPlayer()) player->setPaused(true);
    log::write(log::Info, "Editing the tagged event {} of media {}", result->eventId, *id);
}

}  // namespace category
