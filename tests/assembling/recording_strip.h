#pragma once
// A strip kind for the montage's own tests: it records what the montage asks of it, answers its
// length only when told to, can refuse a frame (status 3), name a media and throw while reading.

#include <stdexcept>
#include <string>
#include <vector>

#include "assembling/strip/strip.h"
#include "assembling/strip/strip_registry.h"
#include "util/co/coro.h"
#include "util/json/json.h"

namespace assembling_test {

class RecordingStrip final : public assembling::Strip {
public:
    RecordingStrip(assembling::Manager& manager, Shared<assembling::Track> track) : Strip(manager, std::move(track)) {}

    assembling::StripType type() const override { return assembling::StripType::timer; }
    void getDuration(assembling::StripContext*, DurationCallback callback) override {
        if (answersDuration) callback(knownDuration().value_or(0));
    }
    int updateFrame(assembling::StripContext&, i64 frame, Func<void()>) override {
        calls.push_back("update " + std::to_string(frame));
        return updateStatus;
    }
    void resetContext(assembling::StripContext&) override { calls.push_back("reset"); }
    u64 draw(const assembling::StripDrawArgs&) override { return 0; }
    co::Task<bool> parseJSON(const ojson::Object& in, const assembling::StorageSettings& settings) override {
        if (in.find("throw")) throw std::runtime_error("damaged strip");
        const bool read = co_await Strip::parseJSON(in, settings);
        i64 id = 0;
        if (in.readNumber("media_id", id)) media = MediaID{id};
        co_return read;
    }
    void createSettingsPanel(WatcherMaster&, gui::Widget&, assembling::StripPanelOwner&, gui::AnimatedSliderOptions&,
                             Func<void()> done) override {
        done();
    }
    void applyTimelineRange(assembling::ManagerContext* context, const TimelineEntity& entity) override {
        setPositionFromRange(context, entity);
    }
    Optional<MediaID> mediaId() const override { return media; }
    std::vector<i16> takeAudioSamples(assembling::StripContext&) override {
        ++audioTakes;
        return sound;
    }
    float audioVolume(assembling::StripContext&) override { return volume; }

    bool answersDuration = true;
    int updateStatus = 0;
    Optional<MediaID> media;
    std::vector<std::string> calls;
    // Handed over whole at every take.
    std::vector<i16> sound;
    float volume = 1.0f;
    int audioTakes = 0;
};

// Registers the recording kind under "timer" while alive: make it after the library's
// registration, which registers the real timer strip.
class RecordingStripKind {
public:
    RecordingStripKind() {
        assembling::registerStripType(assembling::StripType::timer,
                                      [](assembling::Manager& manager, Shared<assembling::Track> track) {
                                          return std::make_shared<RecordingStrip>(manager, std::move(track));
                                      });
    }
    ~RecordingStripKind() { assembling::registerStripType(assembling::StripType::timer, {}); }
};

}  // namespace assembling_test
