// The "scene" object of a drawing media: DrawingDocument::save and DrawingDocument::load.

#include <stdexcept>

#include "dynamic_drawing/document/bounded_base64.h"
#include "dynamic_drawing/document/document_private.h"
#include "dynamic_drawing/document/player.h"
#include "dynamic_drawing/objects/object.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/str/vector_text.h"
#include "visual/pitch/pitch.h"
#include "workspace/media/media.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

namespace {

void savePlayers(const PlayerList& players, ojson::Array& out, bool asCopy) {
    for (const Shared<Player>& player : players) player->save(out.addObject(), asCopy);
}

Optional<Vec3f> readColor(const ojson::Object& in, std::string_view key) {
    Vec3f rgb;
    if (const ojson::String* text = in.tryGetString(key); text && str::scanFloats(text->payload(), rgb)) return rgb;
    return {};
}

}  // namespace

void DrawingDocument::save(ojson::Object& out, const media::FillJSONParams& params) const {
    if (p_->hostsColor) out.setString("color_hosts", str::formatFloats(*p_->hostsColor));
    if (p_->guestsColor) out.setString("color_guests", str::formatFloats(*p_->guestsColor));
    out.setFloat("seek_forward_duration", p_->seekForwardDuration.value);
    savePlayers(p_->players, out.putArray("players"), params.asCopy);
    savePlayers(p_->analysisTrackEntities, out.putArray("analysis_track_entities"), params.asCopy);

    ojson::Array& hidden = out.putArray("hidden_groups");
    const std::set<std::string> used = groupNames();
    for (const std::string& name : p_->hiddenGroups) {
        if (used.contains(name)) hidden.addString().set(base64::encodeString(name));
    }
    saveObjects(out.putArray("objects"), params);
    p_->colorKeying.settings.save(out.putObject("color_keying"));
    p_->shadowManager.toJson(out.putObject("shadow_manager"));
    if (!p_->pitchRef.empty()) p_->pitchRef.toJson(out);
    saveStopframes(out.putArray("stopframes"));
    if (p_->pitchModeObjectScale != 3.0f) out.setFloat("pitch_mode_object_scale", p_->pitchModeObjectScale);
    const Vec4f& lines = p_->pitchModeLinesColor;
    if (lines.x != 1.0f || lines.y != 1.0f || lines.z != 1.0f || lines.w != 1.0f)
        out.setString("pitch_mode_lines_color", str::formatFloats(lines));
    if (p_->singleFrameModeIndex) out.setInt32("single_frame_mode_index", *p_->singleFrameModeIndex);
    if (p_->playerNamesVisible) out.setBoolean("player_names_visible", true);
    if (!p_->compositionData.empty()) p_->compositionData.toJson(out.putObject("composition_data"));
}

bool DrawingDocument::load(const ojson::Object& in) {
    if (Optional<Vec3f> hosts = readColor(in, "color_hosts")) p_->hostsColor = hosts;
    double seekForward = 0.0;
    if (in.readNumber("seek_forward_duration", seekForward))
        p_->seekForwardDuration.set(static_cast<float>(seekForward));
    if (Optional<Vec3f> guests = readColor(in, "color_guests")) p_->guestsColor = guests;
    i64 singleFrame = 0;
    if (in.readNumber("single_frame_mode_index", singleFrame)) p_->singleFrameModeIndex = static_cast<i32>(singleFrame);
    loadStopframes(in.tryGetArray("stopframes"));
    if (const ojson::Array* hidden = in.tryGetArray("hidden_groups")) {
        p_->hiddenGroups.clear();
        for (const ojson::ValuePtr& element : hidden->payload()) {
            if (const ojson::String* text = element ? element->asString() : nullptr)
                p_->hiddenGroups.insert(decodeBoundedBase64(text->payload()));
        }
    }
    // Players before objects: objects find the players they follow by id.
    // Players read from JSON add to what the lists hold; one that does not load is dropped.
    if (const ojson::Array* players = in.tryGetArray("players")) {
        for (const ojson::ValuePtr& element : players->payload()) {
            const ojson::Object* record = element ? element->asObject() : nullptr;
            if (!record) continue;
            Shared<Player> player = p_->players.add(false);
            if (!player->load(*record)) removePlayer(player.get());
        }
    }
    if (const ojson::Array* entities = in.tryGetArray("analysis_track_entities")) {
        for (const ojson::ValuePtr& element : entities->payload()) {
            const ojson::Object* record = element ? element->asObject() : nullptr;
            if (record && !p_->analysisTrackEntities.add(false)->load(*record))
                p_->analysisTrackEntities.removeAt(p_->analysisTrackEntities.count() - 1);
        }
    }
    loadObjects(in.tryGetArray("objects"));
    if (const ojson::Object* keying = in.tryGetObject("color_keying")) p_->colorKeying.settings.load(*keying);
    if (const ojson::Object* shadows = in.tryGetObject("shadow_manager")) p_->shadowManager.fromJson(*shadows);

    if (Optional<visual::PitchRef> ref = visual::PitchRef::fromJson(in)) {
        auto pitch = std::make_shared<visual::Pitch>();
        bool loaded = false;
        try {
            loaded = visual::Pitch::loadFrom(*pitch, workspace_, *ref);
        } catch (const std::exception& error) {
            log::write(log::Warn, "Drawing pitch not loaded: {}", error.what());
        }
        if (loaded) p_->pitch = std::move(pitch);
        p_->pitchRef = *ref;
    }

    float scale = 0.0f;
    if (in.readNumber("pitch_mode_object_scale", scale) || in.readNumber("virtual_pitch_object_scale", scale))
        p_->pitchModeObjectScale = scale;
    if (Optional<Vec3f> rgb = readColor(in, "pitch_mode_lines_color"))
        p_->pitchModeLinesColor = Vec4f(rgb->x, rgb->y, rgb->z, 1.0f);
    in.readBoolean("player_names_visible", p_->playerNamesVisible);
    if (const ojson::Object* composition = in.tryGetObject("composition_data"))
        p_->compositionData.fromJson(*composition, p_->animationContext, &p_->frameOffset);
    return true;
}

}  // namespace dynamic_drawing
