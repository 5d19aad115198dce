#include "dynamic_drawing/objects/object.h"

#include <cmath>

#include <fmt/format.h>
#include "dynamic_drawing/document/bounded_base64.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/player.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/str/vector_text.h"
#include "workspace/host.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

namespace {

constexpr const char* kPositionKeys[3] = {"VposX", "VposY", "VposZ"};

struct Span {
    float start;
    float end;
};

// The player's tracked source frames on the drawing timeline, in seconds.
Optional<Span> trackedSpan(Player& player, const DrawingDocument& document, double framesPerSecond) {
    if (framesPerSecond <= 0.0 || !player.hasPositions()) return {};
    const i64 first = document.sourceFrameToDrawingFrame(player.firstTrackedFrame());
    const i64 last = document.sourceFrameToDrawingFrame(player.lastTrackedFrame());
    return Span{static_cast<float>(static_cast<double>(first) / framesPerSecond),
                static_cast<float>(static_cast<double>(last) / framesPerSecond)};
}

}  // namespace

Object::Object(DrawingDocument& document) : document_(&document) {
    for (auto& value : position_)
        value = std::make_unique<gui::AnimatedValue>(document.animationContext(), &frameOffset_);
}

Object::~Object() = default;

std::string_view Object::label() const {
    if (Optional<std::string_view> fixed = objectKindLabel(kind())) return *fixed;
    switch (kind()) {
        case ObjectKind::measure: return measureLabel(0);
        case ObjectKind::speedometer: return speedometerLabel(0);
        case ObjectKind::polygon: return polygonLabel(0);
        default: return {};
    }
}

std::string_view Object::icon() const { return objectKindIcon(kind()); }

void Object::save(ojson::Object& out, const ObjectIOOptions& options) const {
    out.setString("type", objectKindName(kind()));
    if (overlay_.hasEnabled()) overlay_.save(out.putObject("overlay"));
    if (!options.preset_only) {
        for (int axis = 0; axis < 3; ++axis) position_[axis]->toJson(out.putObject(kPositionKeys[axis]));
        ojson::Object& entity = out.putObject("entity");
        entity.setFloat("boundary_begin", timeRange_.start);
        entity.setFloat("boundary_end", timeRange_.end);
        entity.setInt32("row_index", timeRange_.row);
        if (timeRange_.limitBegin && timeRange_.limitEnd) {
            entity.setFloat("limit_begin", *timeRange_.limitBegin);
            entity.setFloat("limit_end", *timeRange_.limitEnd);
        }
    }
    out.setBoolean("animate", animate_);
    if (showupAnim_) out.setBoolean("showup_anim", true);
    out.setFloat("animation_in_dur", animationIn_.value);
    out.setFloat("animation_out_dur", animationOut_.value);
    if (options.preset_only) return;
    // A NaN component counts as set.
    if (!(positionShift_.x == 0.0f) || !(positionShift_.y == 0.0f))
        out.setString("position_shift", str::formatFloats(positionShift_));
    if (!name_.empty() && !autoNamed_) out.setString("name", base64::encodeString(name_));
    if (!groupName_.empty()) out.setString("group_name", base64::encodeString(groupName_));
}

bool Object::load(const ojson::Object& in, const ObjectIOOptions& options) {
    if (!options.preset_only) {
        for (int axis = 0; axis < 3; ++axis) position_[axis]->fromJson(in.tryGetObject(kPositionKeys[axis]));
    }
    if (const ojson::Object* overlay = in.tryGetObject("overlay")) overlay_.load(*overlay);
    // Read even for presets, which never hold it.
    if (const ojson::Object* entity = in.tryGetObject("entity")) {
        float begin = 0.0f;
        float end = 0.0f;
        if (entity->readNumber("boundary_begin", begin) && entity->readNumber("boundary_end", end))
            timeRange_.setRangeClamped(begin, end);
        i64 row = 0;
        if (entity->readNumber("row_index", row))
            timeRange_.setRow(static_cast<i32>(std::clamp<i64>(row, 0, ObjectTimeRange::kMaxRow)));
        float limitBegin = 0.0f;
        float limitEnd = 0.0f;
        if (entity->readNumber("limit_begin", limitBegin) && entity->readNumber("limit_end", limitEnd))
            timeRange_.setLimits(limitBegin, limitEnd);
    }
    in.readBoolean("animate", animate_);
    float inDuration = 0.0f;
    float outDuration = 0.0f;
    if (in.readNumber("animation_in_dur", inDuration) && in.readNumber("animation_out_dur", outDuration)) {
        setAnimationInDuration(inDuration);
        setAnimationOutDuration(outDuration);
    }
    in.readBoolean("showup_anim", showupAnim_);
    if (const ojson::String* shift = in.tryGetString("position_shift")) {
        Vec2f read;
        if (str::scanFloats(shift->payload(), read)) positionShift_ = read;
    }
    if (const ojson::String* text = in.tryGetString("name")) {
        name_ = decodeBoundedBase64(text->payload());
        autoNamed_ = false;
    }
    if (const ojson::String* text = in.tryGetString("group_name")) groupName_ = decodeBoundedBase64(text->payload());
    return true;
}

void Object::updateFrameOffset(double framesPerSecond) {
    frameOffset_ = -static_cast<i32>(std::trunc(static_cast<double>(timeRange_.start) * framesPerSecond));
}

uniqptr<ObjectRenderable> Object::createRenderable() const { return std::make_unique<ObjectRenderable>(); }

Vec3f Object::position() const { return {position_[0]->value(), position_[1]->value(), position_[2]->value()}; }

Vec2f Object::position2D() const { return {position_[0]->value(), position_[1]->value()}; }

void Object::setPosition(Vec3f position) {
    if (!capabilities().world_position) return;
    position_[0]->setValue(position.x);
    position_[1]->setValue(position.y);
    position_[2]->setValue(position.z);
    positionChanged();
}

void Object::setScreenPosition(Vec2f position) {
    if (!capabilities().screen_position) return;
    position_[0]->setValue(position.x);
    position_[1]->setValue(position.y);
    position_[2]->setValue(0.0f);
    positionChanged();
}

void Object::clearPositionKeyframes() {
    for (auto& value : position_) value->clearKeyframes();
}

bool Object::isActiveAt(double time, double margin) const {
    return timeRange_.start - margin <= time && time < timeRange_.end + margin;
}

const std::string& Object::name() {
    if (name_.empty()) {
        name_ = document_->uniqueObjectLabel(document_->defaultObjectLabel(*this), this);
        autoNamed_ = true;
    }
    return name_;
}

void Object::setName(std::string_view text) {
    name_ = text;
    autoNamed_ = false;
}

Player* Object::currentFollowedPlayer() const {
    auto* self = const_cast<Object*>(this);
    Observable<Player*>* followed = self->followedPlayer();
    return followed ? followed->value : nullptr;
}

void Object::setFollowedPlayer(Player* player, double framesPerSecond) {
    if (!supportsFollowing()) return;
    if (!player) {
        timeRange_.limitBegin.reset();
        timeRange_.limitEnd.reset();
        document_->syncObjectStrip(*this);
        return;
    }
    if (document_->isSingleFrameMode()) return;
    if (Optional<Span> span = trackedSpan(*player, *document_, framesPerSecond)) {
        timeRange_.setLimits(span->start, span->end);
        document_->syncObjectStrip(*this);
    }
}

void Object::updateFollowing(double framesPerSecond, bool setRange) {
    Player* player = currentFollowedPlayer();
    setFollowedPlayer(player, framesPerSecond);
    if (!setRange || !player) return;
    if (Optional<Span> span = trackedSpan(*player, *document_, framesPerSecond)) {
        timeRange_.setRangeClamped(span->start, span->end);
        document_->syncObjectStrip(*this);
    }
}

void Object::setRangeToTrackedSpan(Player* player, double framesPerSecond) {
    if (!player || !player->hasPositions()) return;
    log::write(log::Trace, "set boundary to track entity: first frame {}, last frame {}", player->firstTrackedFrame(),
               player->lastTrackedFrame());
    if (Optional<Span> span = trackedSpan(*player, *document_, framesPerSecond)) {
        timeRange_.setRangeClamped(span->start, span->end);
        document_->syncObjectStrip(*this);
    }
}

bool Object::placeOnFollowedPlayer(i32 videoFrame, float aspectRatio, bool queryOnly, Vec3f* outWorld, Vec2f* outFoot) {
    Player* player = currentFollowedPlayer();
    if (!player) return false;
    PlayerPosition at;
    if (!player->positionAt(videoFrame, at, false)) return true;
    at.world.x += 4.0f * positionShift_.x;
    at.world.z += 4.0f * positionShift_.y;
    if (queryOnly) {
        if (outWorld) *outWorld = at.world;
        if (outFoot) *outFoot = at.foot;
        return true;
    }
    clearPositionKeyframes();
    if (isScreenSpace()) {
        if (capabilities().screen_position) {
            position_[0]->setValue(at.foot.x * aspectRatio);
            position_[1]->setValue(at.foot.y);
            position_[2]->setValue(0.0f);
            positionChanged();
        }
    } else if (capabilities().world_position) {
        position_[0]->setValue(at.world.x);
        position_[2]->setValue(at.world.z);
        positionChanged();
    }
    return true;
}

void Object::saveFollowedPlayer(ojson::Object& out) const {
    if (Player* player = currentFollowedPlayer()) out.setInt32("following_player", player->id());
}

void Object::loadFollowedPlayer(const ojson::Object& in) {
    i64 id = 0;
    if (!in.readNumber("following_player", id)) return;
    if (Player* player = document_->findPlayer(static_cast<i32>(id))) setFollowedPlayer(player, 0.0);
}

void Object::saveFollowedPlayerAt(ojson::Object& out, const Player* player, std::size_t index) {
    if (player) out.setInt32(fmt::format("following_player{}", index), player->id());
}

Player* Object::loadFollowedPlayerAt(const ojson::Object& in, const DrawingDocument& document, std::size_t index) {
    i64 id = 0;
    if (!in.readNumber(fmt::format("following_player{}", index), id)) return nullptr;
    return document.findPlayer(static_cast<i32>(id));
}

void Object::saveState(std::string_view presetName) const {
    Workspace* workspace = document_->workspace();
    if (!workspace) return;
    ojson::Object state;
    save(state, ObjectIOOptions{true, false, MediaID{}});
    workspace->objectStateSave(workspace::ObjectStateType::dynamicDrawingObject, objectKindName(kind()), presetName,
                               state);
}

bool Object::loadState(std::string_view presetName, bool notifyOnFailure) {
    Workspace* workspace = document_->workspace();
    ojson::Object state;
    if (workspace && workspace->objectStateLoad(workspace::ObjectStateType::dynamicDrawingObject,
                                                objectKindName(kind()), presetName, state)) {
        load(state, ObjectIOOptions{true, false, MediaID{}});
        markDirty();
        return true;
    }
    if (notifyOnFailure && workspace) workspace->host().notify(NotificationTitle::error, "Failed to load state");
    return false;
}

void Object::removeState(std::string_view presetName) const {
    if (Workspace* workspace = document_->workspace())
        workspace->objectStateRemove(workspace::ObjectStateType::dynamicDrawingObject, objectKindName(kind()),
                                     presetName);
}

}  // namespace dynamic_drawing
