#include "categories/tagging/manual_tag_gesture.h"

#include "app/program.h"
#include "cards/timeline/timeline.h"
#include "categories/tagging/tagging_editor.h"

namespace categories::tagging {

namespace {

void setPlaceholderRange(Timeline& timeline, TimelineEntity* entity, float start, float end) {
    TimelineRangeRequest request;
    request.entity = entity;
    request.start = start;
    request.end = end;
    request.clamp = true;
    request.notify = true;
    timeline.setEntityRange(request);
}

}  // namespace

void ManualTagGesture::start(TaggingEditorPimpl& editor) {
    if (open_) return;
    open_ = true;
    const float t = editor.currentTime();
    Timeline& timeline = editor.timeline();
    TimelineEntity* placeholder = timeline.getOrCreateEntity(ManualTagOwnerKey);
    setPlaceholderRange(timeline, placeholder, t, t + 0.1f);
    timeline.resolveOverlap(placeholder, true);
    timeline.highlightPermanent(placeholder);
    timeline.setEntityLabel(placeholder, editor.program().translate("NEW_TAG"));
    start_ = t;
    end_ = t + 0.1f;
}

void ManualTagGesture::update(TaggingEditorPimpl& editor) {
    if (!open_) return;
    Timeline& timeline = editor.timeline();
    TimelineEntity* placeholder = timeline.entityByOwner(ManualTagOwnerKey);
    if (!placeholder) return;
    const float t = editor.currentTime();
    setPlaceholderRange(timeline, placeholder, start_, t);
    end_ = t;
}

void ManualTagGesture::finish(TaggingEditorPimpl& editor) {
    if (!open_) return;
    open_ = false;
    TagAndDescribeRequest request;
    request.timeRange = std::pair{start_, end_};
    request.isNewTag = true;
    request.force = true;
    editor.openTagAndDescribe(request);
    if (editor.timeline().entityByOwner(ManualTagOwnerKey)) editor.timeline().removeByOwner(ManualTagOwnerKey);
}

}  // namespace categories::tagging
