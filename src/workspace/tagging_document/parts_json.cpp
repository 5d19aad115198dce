#include "util/json/json.h"
#include "workspace/tagging_document/json_text_values.h"
#include "workspace/tagging_document/location_io.h"
#include "workspace/tagging_document/null_uuid_resolver.h"
#include "workspace/tagging_document/tagging_types.h"

namespace tagging_data {

void writeLocation(const Location& location, ojson::Object& object) {
    if (location.pitchView) {
        ojson::Object& pitch = object.putObject("pitch_view");
        pitch.setString("pos", formatVec2(location.pitchView->pos));
        if (location.pitchView->target) pitch.setString("target", formatVec2(*location.pitchView->target));
        pitch.setString("icon_name", locationIconName(location.pitchView->icon));
    }
    if (location.goalView) {
        ojson::Object& goal = object.putObject("goal_view");
        goal.setString("pos", formatVec2(location.goalView->pos));
        goal.setBoolean("defended", location.goalView->defended);
    }
}

bool readLocation(const ojson::Object& object, Location& out) {
    Location read;
    if (const ojson::Object* pitch = object.tryGetObject("pitch_view")) {
        PitchLocation& view = read.pitchView.emplace();
        const ojson::String* pos = pitch->tryGetString("pos");
        if (!pos || !scanFiniteVec2(pos->payload(), view.pos)) return false;
        GenericVec::Vec2<float> target;
        if (const ojson::String* text = pitch->tryGetString("target"); text && scanFiniteVec2(text->payload(), target))
            view.target = target;
        if (const ojson::String* name = pitch->tryGetString("icon_name"))
            if (auto icon = locationIconFromName(name->payload())) view.icon = *icon;
    }
    if (const ojson::Object* goal = object.tryGetObject("goal_view")) {
        GoalLocation& view = read.goalView.emplace();
        const ojson::String* pos = goal->tryGetString("pos");
        if (!pos || !scanFiniteVec2(pos->payload(), view.pos)) return false;
        goal->readBoolean("defended", view.defended);
    }
    out = std::move(read);
    return true;
}

void AttachedStream::toJson(ojson::Object& object) const {
    object.setString("media_uuid", mediaUuid.toString());
    object.setFloat("time_shift", timeShift);
    object.setString("name", name);
}

bool AttachedStream::fromJson(const ojson::Object& object, bool legacyUuid) {
    const ojson::Value* media = object.find("media_uuid");
    float shift = 0.0f;
    const ojson::String* text = object.tryGetString("name");
    Uuid parsed;
    if (!media || !readFiniteFloat(object.tryGetNumber("time_shift"), shift) || !text ||
        !readUuidText(*media, legacyUuid, parsed))
        return false;
    mediaUuid = parsed;
    timeShift = shift;
    name = text->payload();
    return true;
}

void AutocutData::toJson(ojson::Object& object) const {
    if (finishedAt != 0.0f) object.setFloat("finished_at", finishedAt);
    if (cells.empty()) return;
    ojson::Array& array = object.putArray("cells");
    for (const auto& [timestamp, color] : cells) {
        ojson::Object& cell = array.addObject();
        cell.setFloat("timestamp", timestamp);
        cell.setString("color", formatVec3(color));
    }
}

void AutocutData::fromJson(const ojson::Object& object) {
    readFiniteFloat(object.tryGetNumber("finished_at"), finishedAt);
    const ojson::Array* array = object.tryGetArray("cells");
    if (!array) return;
    for (const ojson::ValuePtr& element : array->payload()) {
        const ojson::Object* cell = element->asObject();
        if (!cell) continue;
        float timestamp = 0.0f;
        const ojson::String* text = cell->tryGetString("color");
        GenericVec::Vec3<float> color;
        if (!readFiniteFloat(cell->tryGetNumber("timestamp"), timestamp) || !text || !scanVec3(text->payload(), color))
            continue;
        cells.emplace(timestamp, color);
    }
}

}  // namespace tagging_data

namespace exporter3 {

Optional<EntityUuid> NullUuidResolver::resolve(const EntityId&) const { return {}; }

}  // namespace exporter3

