// The montage document: frame rate, resolution, the tracks with their rows and the strips.

#include <fmt/format.h>

#include "assembling/manager/manager.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "cards/timeline/timeline.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/str/scan.h"
#include "workspace/workspace.h"

namespace assembling {

void Manager::toJson(ojson::Object& out) const {
    if (framerate_) out.setFloat("framerate", *framerate_);
    out.setString("resolution", fmt::format("{} {}", resolution_.first, resolution_.second));
    ojson::Array& tracks = out.putArray("tracks");
    for (const auto& [uuid, track] : tracks_) {
        const TimelineTrack* row = timeline_->trackByUuid(track->timeline_track_id);
        if (!row) continue;
        ojson::Object& entry = tracks.addObject();
        entry.setUInt32("index", timeline_->trackIndex(row));
        track->toJson(entry.putObject("track"));
    }
    ojson::Array& strips = out.putArray("strips");
    const StorageSettings settings{.preset_only = false};
    for (std::size_t i = 0; i < strips_.size(); ++i) strips_[i]->toJson(strips.addObject(), settings);
    for (const std::string& kept : unbuiltStrips_) {
        if (ojson::ValuePtr object = ojson::parse(kept)) strips.add(std::move(object));
    }
}

co::Task<bool> Manager::parseJSON(const ojson::Object& in) {
    workspace_.assertThread();
    float rate = 0.0f;
    if (in.readNumber("framerate", rate)) framerate_ = rate;
    std::string text;
    unsigned width = 0;
    unsigned height = 0;
    if (!in.readString("resolution", text) || str::scan(text, "%u %u", &width, &height) < 2) co_return false;
    setResolution(width, height);
    if (const ojson::Array* tracks = in.tryGetArray("tracks")) parseJSONTracks(*tracks);
    const ojson::Array* strips = in.tryGetArray("strips");
    if (!strips) co_return false;
    co_return co_await parseJSONStrips(*strips);
}

void Manager::parseJSONTracks(const ojson::Array& entries) {
    tracks_.clear();
    for (const ojson::ValuePtr& element : entries.payload()) {
        const ojson::Object* entry = element ? element->asObject() : nullptr;
        const ojson::Number* index = entry ? entry->tryGetNumber("index") : nullptr;
        const ojson::Object* object = entry ? entry->tryGetObject("track") : nullptr;
        if (!index || !object) continue;
        // Documents come from workspaces and exchange files: a row outside 0..255 is skipped,
        // never grown to.
        const i64 row = index->toInt64();
        if (row < 0 || row > MaxTrackRowIndex) continue;
        auto track = std::make_shared<Track>();
        track->fromJson(*object);
        timeline_->ensureTrackCount(static_cast<u32>(row) + 1);
        track->timeline_track_id = timeline_->trackAt(static_cast<u32>(row))->uuid;
        tracks_[track->uuid] = std::move(track);
    }
}

std::vector<MediaID> Manager::dependencyIds() const { return owner().depends(); }

}  // namespace assembling
