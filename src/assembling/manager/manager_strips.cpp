// The strip list: strips made from their JSON or new by kind, removal with everything that must
// forget them, the selection, and the list-wide searches and moves.

#include <algorithm>

#include "assembling/manager/manager.h"
#include "assembling/manager/manager_context.h"
#include "assembling/manager/track.h"
#include "assembling/strip/strip.h"
#include "assembling/strip/strip_registry.h"
#include "cards/timeline/timeline.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/media/assembling.h"
#include "workspace/workspace.h"

namespace assembling {

namespace {

i64 knownEnd(Strip& strip, u64 unknownLength) {
    std::optional<u64> length;
    strip.getDuration(nullptr, [&length](u64 frames) { length = frames; });
    return strip.getPosition() + static_cast<i64>(length.value_or(unknownLength));
}

}  // namespace

co::Task<Shared<Strip>> Manager::createStrip(const ojson::Object& object) {
    std::string name;
    if (!object.readString("type", name)) co_return nullptr;
    const Optional<StripType> type = stripTypeFromName(name);
    if (!type) co_return nullptr;
    Shared<Strip> strip = makeStrip(*type, *this, nullptr);
    if (!strip) {
        unbuiltStrips_.push_back(object.write());
        i64 mediaId = 0;
        if (object.readNumber("media_id", mediaId) && mediaId > 0) owner().addDepend(MediaID{mediaId});
        co_return nullptr;
    }
    if (!co_await strip->parseJSON(object, StorageSettings{.preset_only = false})) co_return nullptr;
    strips_.push_back(strip);
    co_return strip;
}

co::Task<bool> Manager::parseJSONStrips(const ojson::Array& array) {
    workspace_.assertThread();
    unbuiltStrips_.clear();
    while (!strips_.empty()) removeStripAt(0);
    pruneDependencies();
    for (const ojson::ValuePtr& element : array.payload()) {
        const ojson::Object* object = element ? element->asObject() : nullptr;
        if (!object) continue;
        try {
            co_await createStrip(*object);
        } catch (const std::exception& error) {
            log::write(log::Error, "Failed to create assembling strip: {}", error.what());
        }
    }
    co_return true;
}

void Manager::createColorStrip(ResultFunction<Shared<Strip>> done) {
    Shared<Strip> strip = makeStrip(StripType::color, *this, firstEmptyTrack());
    if (strip) strips_.push_back(strip);
    done(std::move(strip));
}

void Manager::createTextStrip(ResultFunction<Shared<Strip>> done) {
    Shared<Strip> strip = makeStrip(StripType::text, *this, firstEmptyTrack());
    if (strip) strips_.push_back(strip);
    done(std::move(strip));
}

void Manager::createTimerStrip(ResultFunction<Shared<Strip>> done) {
    Shared<Strip> strip = makeStrip(StripType::timer, *this, firstEmptyTrack());
    if (strip) strips_.push_back(strip);
    done(std::move(strip));
}

void Manager::forgetStripEverywhere(const Shared<Strip>& strip) {
    for (auto& [owner, context] : contexts_) context->forgetStrip(*strip);
    deselectStrip(*strip);
}

void Manager::removeStripAt(std::size_t index) {
    if (index >= strips_.size()) return;
    const Shared<Strip> strip = strips_[index];
    forgetStripEverywhere(strip);
    strips_.erase(strips_.begin() + static_cast<std::ptrdiff_t>(index));
    pruneDependencies();
}

void Manager::pruneDependencies() {
    // The strips that remain name the media the montage still depends on.
    std::vector<MediaID> used;
    for (const Shared<Strip>& remaining : strips_) {
        if (Optional<MediaID> id = remaining->mediaId()) used.push_back(*id);
    }
    for (const std::string& kept : unbuiltStrips_) {
        ojson::ValuePtr object = ojson::parse(kept);
        i64 id = 0;
        if (object && object->asObject() && object->asObject()->readNumber("media_id", id)) used.push_back(MediaID{id});
    }
    const std::vector<MediaID> depends = owner().depends();
    for (MediaID id : depends) {
        if (std::find(used.begin(), used.end(), id) == used.end()) owner().removeDepend(id);
    }
}

void Manager::removeStrip(const Shared<Strip>& strip) {
    auto it = std::find(strips_.begin(), strips_.end(), strip);
    if (it != strips_.end()) removeStripAt(static_cast<std::size_t>(it - strips_.begin()));
}

void Manager::selectStrip(const Shared<Strip>& strip) {
    if (!isStripSelected(*strip)) selectedStrips_.push_back(strip);
}

void Manager::deselectStrip(const Strip& strip) {
    auto it = std::find_if(selectedStrips_.begin(), selectedStrips_.end(),
                           [&](const Weak<Strip>& entry) { return entry.lock().get() == &strip; });
    if (it != selectedStrips_.end()) selectedStrips_.erase(it);
}

bool Manager::isStripSelected(const Strip& strip) const {
    return std::any_of(selectedStrips_.begin(), selectedStrips_.end(),
                       [&](const Weak<Strip>& entry) { return entry.lock().get() == &strip; });
}

Shared<Strip> Manager::findStripByUuid(const Uuid& uuid) const {
    for (const Shared<Strip>& strip : strips_) {
        if (strip->uuid() == uuid) return strip;
    }
    return nullptr;
}

std::vector<Shared<Strip>> Manager::stripsOnTrack(const Track& track) const {
    std::vector<Shared<Strip>> out;
    for (const Shared<Strip>& strip : strips_) {
        if (strip->track.get() == &track) out.push_back(strip);
    }
    return out;
}

std::vector<Shared<Strip>> Manager::sortStripsByPosition() {
    std::vector<Shared<Strip>> before = strips_;
    std::sort(strips_.begin(), strips_.end(),
              [](const Shared<Strip>& a, const Shared<Strip>& b) { return a->getPosition() < b->getPosition(); });
    return before;
}

void Manager::closeGapBefore(const Shared<ManagerContext>& context, const Shared<Strip>& strip) {
    const i64 position = strip->getPosition();
    bool anyEarlier = false;
    i64 end = 0;
    for (const Shared<Strip>& other : strips_) {
        if (other->getPosition() >= position) continue;
        const i64 otherEnd = knownEnd(*other, 0);
        end = anyEarlier ? std::max(end, otherEnd) : otherEnd;
        anyEarlier = true;
    }
    const i64 gap = anyEarlier ? position - end : position;
    if (gap <= 0) return;
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        const Shared<Strip> moved = strips_[i];
        if (moved->getPosition() < position) continue;
        moved->setPosition(moved->getPosition() - gap);
        if (context) dropStripAudio(context, *moved);
    }
}

void Manager::closeAllGaps(const Shared<ManagerContext>& context) {
    for (std::size_t i = 0; i < strips_.size(); ++i) closeGapBefore(context, strips_[i]);
}

std::pair<Shared<Strip>, Shared<Strip>> Manager::placeCutHalves(const Shared<ManagerContext>& context,
                                                                const Shared<Strip>& first, const Shared<Strip>& second,
                                                                i32 row) {
    if (first && second) {
        for (const Shared<Strip>& half : {first, second}) timeline_->setEntityRow(half->timelineEntity(), row, true);
        if (context) {
            for (const Shared<Strip>& half : {first, second}) {
                half->updateFrame(*context->getStripContext(*half), context->frame, {});
            }
        }
    }
    return {first, second};
}

}  // namespace assembling
