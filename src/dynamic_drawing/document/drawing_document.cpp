#include "dynamic_drawing/document/drawing_document.h"

#include <cassert>

#include "dynamic_drawing/document/document_private.h"
#include "dynamic_drawing/objects/object.h"
#include "util/log.h"
#include "visual/pitch/pitch.h"

namespace dynamic_drawing {

DrawingDocument::DrawingDocument(Workspace* workspace, MediaID mediaId)
    : workspace_(workspace), mediaId_(mediaId), p_(std::make_unique<P>(*this)) {}

DrawingDocument::~DrawingDocument() {
    // Objects unregister their animated values from the context, which must outlive them.
    p_->objects.clear();
}

gui::AnimationContext& DrawingDocument::animationContext() const { return p_->animationContext; }
ShadowManager& DrawingDocument::shadowManager() const { return p_->shadowManager; }
VideoFilters& DrawingDocument::compositionData() const { return p_->compositionData; }
i32* DrawingDocument::frameOffset() const { return &p_->frameOffset; }

visual::Pitch* DrawingDocument::pitch() const { return p_->pitch.get(); }
Shared<visual::Pitch> DrawingDocument::sharedPitch() const { return p_->pitch; }
void DrawingDocument::setPitch(Shared<visual::Pitch> pitch) {
    p_->pitch = std::move(pitch);
    p_->pitchRef = p_->pitch ? p_->pitch->ref : visual::PitchRef{};
}
const visual::PitchRef& DrawingDocument::pitchRef() const { return p_->pitchRef; }

bool DrawingDocument::isSingleFrameMode() const { return p_->singleFrameModeIndex.has_value(); }
i32 DrawingDocument::singleFrameModeIndex() const { return p_->singleFrameModeIndex.value_or(0); }
void DrawingDocument::setSingleFrameModeIndex(Optional<i32> index) { p_->singleFrameModeIndex = index; }

Observable<float>& DrawingDocument::seekForwardDuration() const { return p_->seekForwardDuration; }
float DrawingDocument::pitchModeObjectScale() const { return p_->pitchModeObjectScale; }
void DrawingDocument::setPitchModeObjectScale(float scale) { p_->pitchModeObjectScale = scale; }
Vec4f DrawingDocument::pitchModeLinesColor() const { return p_->pitchModeLinesColor; }
void DrawingDocument::setPitchModeLinesColor(Vec4f rgba) { p_->pitchModeLinesColor = rgba; }
bool DrawingDocument::playerNamesVisible() const { return p_->playerNamesVisible; }
void DrawingDocument::setPlayerNamesVisible(bool visible) { p_->playerNamesVisible = visible; }

Optional<Vec3f> DrawingDocument::hostsColor() const { return p_->hostsColor; }
Optional<Vec3f> DrawingDocument::guestsColor() const { return p_->guestsColor; }
// Recolouring the team's players comes with the tracked players; the colour itself is stored now.
void DrawingDocument::setHostsColor(Vec3f rgb) { p_->hostsColor = rgb; }
void DrawingDocument::setGuestsColor(Vec3f rgb) { p_->guestsColor = rgb; }

std::set<std::string> DrawingDocument::groupNames() const {
    std::set<std::string> names;
    for (const Shared<Object>& object : p_->objects) {
        if (!object->groupName().empty()) names.insert(object->groupName());
    }
    return names;
}

const std::set<std::string>& DrawingDocument::hiddenGroups() const { return p_->hiddenGroups; }
void DrawingDocument::hideGroup(const std::string& name) { p_->hiddenGroups.insert(name); }
void DrawingDocument::showGroup(const std::string& name) { p_->hiddenGroups.erase(name); }
bool DrawingDocument::isObjectHidden(const Object& object) const {
    return p_->hiddenGroups.contains(object.groupName());
}

u32 DrawingDocument::acquireRenderResources() {
    if (p_->renderUsers == 0) p_->shadowManager.acquire();
    return ++p_->renderUsers;
}

void DrawingDocument::releaseRenderResources() {
    if (p_->renderUsers == 0) {
        assert(!"drawing render resources released without an acquisition");
        log::write(log::Error, "Drawing render resources released without an acquisition");
        return;
    }
    if (--p_->renderUsers == 0) p_->shadowManager.release();
}

u32 DrawingDocument::renderUsers() const { return p_->renderUsers; }

DrawingDocument* documentOf(const media::DrawingDocumentBase& document) {
    return dynamic_cast<DrawingDocument*>(const_cast<media::DrawingDocumentBase*>(&document));
}

}  // namespace dynamic_drawing
