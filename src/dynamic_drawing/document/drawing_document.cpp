#include "dynamic_drawing/document/drawing_document.h"

#include <cassert>

#include "dynamic_drawing/document/document_private.h"
#include "dynamic_drawing/document/player.h"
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
ColorKeying& DrawingDocument::colorKeying() const { return p_->colorKeying; }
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
namespace {

// Players of the old team colour take the new one (and the team, when they have none).
void recolorTeam(PlayerList& players, Optional<Vec3f>& teamColor, Vec3f rgb, TeamGroup group) {
    if (teamColor && *teamColor != rgb) {
        for (const Shared<Player>& player : players) {
            if (player->color().value != *teamColor) continue;
            player->color().set(rgb);
            if (!player->teamGroup()) player->setTeamGroup(group);
        }
    }
    teamColor = rgb;
}

}  // namespace

void DrawingDocument::setHostsColor(Vec3f rgb) { recolorTeam(p_->players, p_->hostsColor, rgb, TeamGroup::hosts); }
void DrawingDocument::setGuestsColor(Vec3f rgb) { recolorTeam(p_->players, p_->guestsColor, rgb, TeamGroup::guests); }

std::size_t DrawingDocument::playerCount() const { return p_->players.count(); }
const Shared<Player>& DrawingDocument::playerAt(std::size_t index) const { return p_->players.at(index); }
PlayerList& DrawingDocument::players() const { return p_->players; }
PlayerList& DrawingDocument::analysisTrackEntities() const { return p_->analysisTrackEntities; }

Player* DrawingDocument::findPlayer(i32 id) const {
    for (const Shared<Player>& player : p_->players) {
        if (player->id() == id) return player.get();
    }
    return nullptr;
}

Shared<Player> DrawingDocument::addPlayer(bool assignId) { return p_->players.add(assignId); }

void DrawingDocument::removePlayerAt(std::size_t index) {
    Shared<Player> player = p_->players.at(index);
    playerRemoved.emit(player.get());
    for (const Shared<Object>& object : p_->objects) object->onPlayerRemoved(player.get());
    p_->players.removeAt(index);
}

void DrawingDocument::removePlayer(const Player* player) {
    for (std::size_t i = 0; i < p_->players.count(); ++i) {
        if (p_->players.at(i).get() == player) {
            removePlayerAt(i);
            return;
        }
    }
}

void DrawingDocument::copyPlayersFrom(const DrawingDocument& other) {
    for (const Shared<Player>& source : other.p_->players) p_->players.add(true)->copyFrom(*source);
}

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
    if (p_->renderUsers == 0) {
        p_->colorKeying.initGL();
        p_->shadowManager.acquire();
    }
    return ++p_->renderUsers;
}

void DrawingDocument::releaseRenderResources() {
    if (p_->renderUsers == 0) {
        assert(!"drawing render resources released without an acquisition");
        log::write(log::Error, "Drawing render resources released without an acquisition");
        return;
    }
    if (--p_->renderUsers == 0) {
        p_->colorKeying.releaseGL();
        p_->shadowManager.release();
    }
}

u32 DrawingDocument::renderUsers() const { return p_->renderUsers; }

DrawingDocument* documentOf(const media::DrawingDocumentBase& document) {
    return dynamic_cast<DrawingDocument*>(const_cast<media::DrawingDocumentBase*>(&document));
}

}  // namespace dynamic_drawing
