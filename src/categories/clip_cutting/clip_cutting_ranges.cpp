// The marked ranges of the clip cutting category: one bar each on the timeline, one row each in
// the range list, and the undo snapshots of their times.

#include <algorithm>

#include <fmt/format.h>

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/video_player.h"
#include "categories/clip_cutting/clip_cutting_private.h"
#include "clip/clip.h"
#include "gui/components/item_list.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "util/localisation.h"
#include "util/log.h"


namespace category {

namespace {

u64 rangeKey(const CutRange* range) { return reinterpret_cast<u64>(range); }

}  // namespace

float ClipCutting::P::clipDuration() const { return clip ? clip->duration() : 0.0f; }

void ClipCutting::P::seekClip(float seconds) {
    if (!clip) return;
    clip->seekTime(std::max(0.0f, seconds));
    if (videoPlayer) videoPlayer->requestRedraw();
}

CutRange* ClipCutting::P::addRange(float rangeStart, float rangeEnd) {
    ranges.push_back(std::make_unique<CutRange>(CutRange{rangeStart, rangeEnd}));
    CutRange* range = ranges.back().get();
    TimelineEntity* bar = timeline->getOrCreateEntity(rangeKey(range));
    timeline->setEntityLimits(bar, 0.0f, clipDuration());
    // The timeline applies the minimum length and the limits; its notification hands the range
    // the resulting times.
    placingBar = true;
    timeline->setEntityRange({bar, rangeStart, rangeEnd, true, true});
    placingBar = false;
    timeline->setEntityLabel(bar, program.translate("CLIP_CUTTING.CUTTING_CLIP"));
    timeline->resolveOverlap(bar, true);
    rebuildRangeList();
    return range;
}

void ClipCutting::P::removeRange(CutRange* range) {
    auto it = std::find_if(ranges.begin(), ranges.end(),
                           [&](const uniqptr<CutRange>& held) { return held.get() == range; });
    if (it == ranges.end()) return;
    timeline->removeByOwner(rangeKey(range));
    ranges.erase(it);
    rebuildRangeList();
}

void ClipCutting::P::removeSelectedRanges() {
    if (!timeline) return;
    for (CutRange* range : selectedRanges()) removeRange(range);
    if (ranges.empty()) resetRanges();
    refreshTimeline();
}

void ClipCutting::P::clearRanges() {
    if (!timeline) return;
    while (!ranges.empty()) {
        timeline->removeByOwner(rangeKey(ranges.back().get()));
        ranges.pop_back();
    }
    timeline->removeEmptyTracks();
}

void ClipCutting::P::resetRanges() {
    clearRanges();
    if (initialRange) {
        addRange(initialRange->start, initialRange->end);
        seekClip(initialRange->start);
    } else {
        addRange(0.0f, clipDuration());
        seekClip(0.0f);
    }
}

void ClipCutting::P::cutHere() {
    if (!timeline || !clip) return;
    pushUndo();
    const float t = clip->currentTime();
    for (const uniqptr<CutRange>& held : ranges) {
        if (!(held->start < t && t < held->end)) continue;
        const CutRange cut = *held;
        removeRange(held.get());
        addRange(cut.start, t);
        addRange(t, cut.end);
        return;
    }
}

void ClipCutting::P::pushUndo() {
    const u64 now = clock();
    if (now < lastUndoPushMs + ClipCuttingUndoThrottleMs) return;
    lastUndoPushMs = now;
    auto snapshot = std::make_shared<Snapshot>();
    for (const uniqptr<CutRange>& range : ranges) snapshot->emplace_back(range->start, range->end);
    undoStack.push_back(std::move(snapshot));
    if (undoStack.size() > ClipCuttingUndoLimit) undoStack.erase(undoStack.begin());
}

void ClipCutting::P::undo() {
    if (undoStack.empty() || !timeline) return;
    Shared<Snapshot> snapshot = std::move(undoStack.back());
    undoStack.pop_back();
    clearRanges();
    for (const auto& [rangeStart, rangeEnd] : *snapshot) addRange(rangeStart, rangeEnd);
    refreshTimeline();
}

std::vector<CutRange*> ClipCutting::P::selectedRanges() const {
    std::vector<CutRange*> selected;
    for (const uniqptr<CutRange>& range : ranges) {
        TimelineEntity* bar = barOf(*range);
        if (bar && bar->isSelected()) selected.push_back(range.get());
    }
    return selected;
}

void ClipCutting::P::toggleSelectAll() {
    if (!timeline) return;
    const bool select = selectedRanges().empty();
    for (const uniqptr<CutRange>& range : ranges)
        if (TimelineEntity* bar = barOf(*range)) timeline->setEntitySelected(bar, select);
    refreshTimeline();
}

void ClipCutting::P::deselectAll() {
    if (!timeline) return;
    for (const uniqptr<CutRange>& range : ranges)
        if (TimelineEntity* bar = barOf(*range)) timeline->setEntitySelected(bar, false);
    refreshTimeline();
}

void ClipCutting::P::onBarChanged(TimelineEntity* bar) {
    const u64 now = clock();
    // A drag's snapshot is taken before its first change is copied, once per stretch of edits.
    if (!placingBar && now > lastEntityChangeMs + ClipCuttingDragQuietMs) pushUndo();
    lastEntityChangeMs = now;
    for (const uniqptr<CutRange>& range : ranges) {
        if (rangeKey(range.get()) != bar->owner()) continue;
        range->start = bar->start;
        range->end = bar->end;
        showRangeInfo(*range);
        return;
    }
}

void ClipCutting::P::showRangeInfo(const CutRange& range) {
    if (!durationText) return;
    Localisation* texts = program.guiRoot() ? program.guiRoot()->localisation() : nullptr;
    RangeInfoWords words;
    words.translate = [this](std::string_view key) { return program.translate(key); };
    words.translatePlural = [texts](std::string_view key, u32 count) {
        return texts ? texts->translatePlural(key, count) : std::string(key);
    };
    durationText->setText(rangeInfoText(range.start, range.end, words));
}

void ClipCutting::P::rebuildRangeList() {
    if (!rangeList) return;
    std::sort(ranges.begin(), ranges.end(),
              [](const uniqptr<CutRange>& a, const uniqptr<CutRange>& b) { return a->start > b->start; });
    gui::ItemListParams params;
    params.list = rangeList.get();
    params.count = ranges.size();
    params.rowHeight = 24.0f;
    params.iconScale = 0.7f;
    params.hideWhenEmpty = true;
    params.clearFirst = true;
    params.getItem = [this](std::size_t index, Shared<gui::Button>&) {
        gui::ItemListEntry entry;
        if (index < ranges.size()) entry.text = rangeListText(ranges[index]->start, ranges[index]->end);
        return entry;
    };
    params.onClick = [this](std::size_t index, int) {
        if (index >= ranges.size()) return;
        seekClip(ranges[index]->start);
        refreshTimeline();
    };
    gui::buildItemList(watchers, params);
    std::string times;
    for (const uniqptr<CutRange>& range : ranges)
        times += fmt::format("{}{:.2f}-{:.2f}", times.empty() ? "" : ", ", range->start, range->end);
    log::write(log::Debug, "Clip cutting: ranges {}", times);
}

}  // namespace category
