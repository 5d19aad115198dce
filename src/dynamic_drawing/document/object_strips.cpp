#include "dynamic_drawing/document/object_strips.h"

#include <string>
#include <vector>

#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/objects/object.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "visual/asset_manager.h"

namespace dynamic_drawing {

namespace {

u64 ownerKeyOf(const Object& object) { return reinterpret_cast<u64>(&object); }

const std::string kNoIcon;

}  // namespace

TimelineOptions drawingTimelineOptions() {
    TimelineOptions options;
    // An object's strip is never shorter than its own range allows.
    options.minLength = ObjectTimeRange::kMinimumLength;
    options.allowRowChange = 1;
    options.dragOnPress = 1;
    // Objects may share a time on one row; rows stay as the objects' "row_index" keep them.
    options.avoidOverlap = 0;
    options.removeEmptyRows = 0;
    options.rippleEdits = 0;
    return options;
}

ObjectStrips::ObjectStrips(DrawingDocument& document, PlayerHost& host)
    : document_(document), host_(host), timeline_(std::make_unique<Timeline>(host, drawingTimelineOptions())) {
    timeline_->onEntityRangeChanged.subscribe(watchers_, [this](TimelineEntity* entity) { onRangeChanged(entity); });
    timeline_->onEntityRowChanged.subscribe(watchers_, [this](TimelineEntity* entity) { onRowChanged(entity); });
}

ObjectStrips::~ObjectStrips() = default;

TimelineEntity* ObjectStrips::sync(const Object& object) {
    TimelineEntity* entity = timeline_->getOrCreateEntity(ownerKeyOf(object));
    const ObjectTimeRange& range = object.timeRange();
    timeline_->setEntityRow(entity, range.row, false);
    // Limits first: the range below is the object's own, which may lie outside fresh limits.
    timeline_->clearEntityLimits(entity);
    if (range.limitBegin && range.limitEnd) {
        entity->minStartLimit = *range.limitBegin;
        entity->maxEndLimit = *range.limitEnd;
    }
    timeline_->setEntityRange({entity, range.start, range.end, false, false, nullptr, false});
    timeline_->setEntityColor(entity, range.color);
    if (timeline_->entityLabel(entity) != range.label) timeline_->setEntityLabel(entity, range.label);
    showIcon(entity, range.icon);
    return entity;
}

void ObjectStrips::showIcon(TimelineEntity* entity, const std::string& path) {
    auto known = iconPaths_.find(entity->owner());
    if (known != iconPaths_.end() && known->second == path) return;
    iconPaths_[entity->owner()] = path;
    std::vector<Shared<Texture>> icons;
    visual::AssetManager* assets = host_.assets();
    if (!path.empty() && assets) {
        if (Shared<Texture> icon = assets->textureCache().get(ImageSource{path, false}, TextureFilter::Linear, true, 1))
            icons.push_back(std::move(icon));
    }
    timeline_->setEntityIcons(entity, icons);
}

void ObjectStrips::remove(const Object& object) {
    iconPaths_.erase(ownerKeyOf(object));
    timeline_->removeByOwner(ownerKeyOf(object));
}

TimelineEntity* ObjectStrips::stripOf(const Object& object) const {
    return timeline_->entityByOwner(ownerKeyOf(object));
}

Object* ObjectStrips::objectOf(const TimelineEntity* entity) const {
    if (!entity) return nullptr;
    for (std::size_t i = 0; i < document_.objectCount(); ++i) {
        Shared<Object> object = document_.objectAt(i);
        if (ownerKeyOf(*object) == entity->owner()) return object.get();
    }
    return nullptr;
}

const std::string& ObjectStrips::iconPathOf(const Object& object) const {
    auto known = iconPaths_.find(ownerKeyOf(object));
    return known != iconPaths_.end() ? known->second : kNoIcon;
}

void ObjectStrips::onRangeChanged(TimelineEntity* entity) {
    Object* object = objectOf(entity);
    if (!object) return;
    // The timeline has already kept the bar within its limits.
    object->timeRange().setRange(entity->start, entity->end);
    objectRangeChanged.emit(object);
}

void ObjectStrips::onRowChanged(TimelineEntity* entity) {
    Object* object = objectOf(entity);
    if (!object || !entity->track) return;
    object->timeRange().setRow(static_cast<i32>(timeline_->trackIndex(entity->track)));
    objectRangeChanged.emit(object);
}

}  // namespace dynamic_drawing
