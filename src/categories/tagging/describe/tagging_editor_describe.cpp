// The tagging editor's openings of the tag-and-describe window (for an event, for the events of
// the last tagging action, for a tag still being created) and of the tag edit popup for the
// recently created tag, and the selection of one event that the window's confirm uses.

#include <memory>

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/describe/tag_and_describe_window.h"
#include "categories/tagging/tagging_editor.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "program/settings.h"
#include "util/log.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

constexpr std::string_view AddOrSelectTagFirst = "You need to add or select a tag first";

}  // namespace

void TaggingEditorPimpl::openTagAndDescribe(const TagAndDescribeRequest& request) {
    lastDescribeRequest_ = request;
    if (!request.force && !program_.settings().tag_and_describe_mode) return;

    TagAndDescribeWindowArgs args;
    args.editor = this;
    if (request.event) {
        if (const tagging_data::TagEntity* event = tagging_->entities.find(*request.event)) {
            args.tagUuid = event->tag;
            args.timeRange = {event->timeStart, event->timeEnd};
            args.playerUuids = event->players;
            args.labelEntries = event->labels;
            args.teamUuid = event->team;
            args.eventCommentId = event->commentId;
            args.location = event->location;
        }
    }
    beginChange();
    if (request.timeRange) args.timeRange = *request.timeRange;
    args.event = request.event;
    args.isNewTag = request.isNewTag;
    args.onClose = [this] {
        beginChange();
        const bool resumes = resumeAfterPause_;
        resumeVideo();
        log::write(log::Debug, "Tag and describe: window closed, playback resumed: {}", resumes);
        describeWindow_.reset();
    };
    // The old window stores its parameters before the new one reads them. It paused the player
    // already: pausing again would forget that the video was playing.
    const bool replacing = describeWindow_ != nullptr;
    describeWindow_.reset();
    try {
        describeWindow_ = std::make_unique<TagAndDescribeWindow>(std::move(args));
    } catch (...) {
        // No window is left to give the player back.
        if (replacing) resumeVideo();
        throw;
    }
    if (!replacing) pauseVideo();
    log::write(log::Debug, "Tag and describe: window opened, the video paused: {}", resumeAfterPause_);
}

void TaggingEditorPimpl::openTagAndDescribeForRecent() {
    const std::vector<tagging_data::EntityHandle> recent = recentlyCreated();
    if (!recent.empty()) {
        // Each opening replaces the window of the one before: the last event's stays.
        for (const tagging_data::EntityHandle& handle : recent) openTagAndDescribe({handle, {}, false, true});
        return;
    }
    const std::vector<tagging_data::EntityHandle> selected = selectedEventHandles();
    if (selected.size() == 1) {
        openTagAndDescribe({selected.front(), {}, false, true});
        return;
    }
    if (root_) gui::notify(*root_, gui::NotificationTitle::ERROR, AddOrSelectTagFirst);
}

void TaggingEditorPimpl::editRecentlyCreatedTag() {
    for (const tagging_data::EntityHandle& handle : std::vector<tagging_data::EntityHandle>(recentlyCreated())) {
        const tagging_data::TagEntity* event = tagging_->entities.find(handle);
        if (!event || !index_->entityOf(handle)) continue;
        openTagEdit(handle, {}, event->timeStart);
        return;
    }
    const std::vector<tagging_data::EntityHandle> selected = selectedEventHandles();
    if (selected.size() != 1) {
        if (root_) gui::notify(*root_, gui::NotificationTitle::ERROR, AddOrSelectTagFirst);
        return;
    }
    const tagging_data::EntityHandle handle = selected.front();
    const tagging_data::TagEntity* event = tagging_->entities.find(handle);
    if (!event || !index_->entityOf(handle)) return;
    openTagEdit(handle, {}, event->timeStart);
    openTagAndDescribe({handle, {}, false, true});
}

void TaggingEditorPimpl::selectEvent(tagging_data::EntityHandle handle) {
    if (!tagging_->entities.find(handle)) return;
    setInstanceSelected(handle, true);
    redrawTimeline();
}

}  // namespace categories::tagging
