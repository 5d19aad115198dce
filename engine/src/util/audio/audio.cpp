#include "util/audio/audio.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

#include "util/audio/audio_format.h"
#include "util/audio/sound_cache.h"
#include "util/audio/voice_mixer.h"
#include "util/log.h"
#include "util/sdl/audio_playback.h"
#include "util/sdl/audio_subsystem.h"
#include "util/thread_info.h"
#include "util/ticks.h"

namespace {

// The first id playSound hands out; lower ids are for callers that choose their own (the video
// player uses 0).
constexpr u64 kFirstSoundVoice = 100;
// Chunks mixed at most in one tick: after a stall the output catches up by about 10.7 s at most.
constexpr u32 kMaxChunksPerTick = 999;
// More consecutive silent chunks than this (about 3.2 s) close the stream.
constexpr u32 kIdleChunksBeforeClose = 300;
// Sound mixed ahead of the clock on top of the device's period, so that the device finds a full
// period queued even when a frame runs late.
constexpr u64 kLeadMs = 40;
// Waits between attempts to open a device that failed to open, doubling up to the maximum.
constexpr u64 kFirstRetryMs = 1000;
constexpr u64 kMaxRetryMs = 16000;

}  // namespace

struct Audio::State {
    // Guards the voices and the stream. The holder's thread id turns a second lock on the same
    // thread into a reported fault instead of a deadlock.
    std::mutex mutex;
    std::atomic<ThreadId> holder{0};

    VoiceMixer voices;
    uniqptr<sdl::PlaybackDevice> stream;
    u32 idleChunks = 0;
    u64 bytesQueued = 0;  // accounted for since the stream opened, 2048 per mixed chunk
    u64 startMs = 0;
    u64 leadBytes = 0;

    sdl::AudioSubsystem subsystem;
    u64 nextOpenAttemptMs = 0;
    u64 retryMs = kFirstRetryMs;

    SoundCache sounds;
};

namespace {

class StateLock {
public:
    explicit StateLock(Audio::State& state) : state_(state) {
        if (state_.holder == currentThreadId()) verifyFailed("Audio: lock taken twice on one thread");
        state_.mutex.lock();
        state_.holder = currentThreadId();
    }
    ~StateLock() {
        state_.holder = 0;
        state_.mutex.unlock();
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    Audio::State& state_;
};

// Opens the stream and restarts the pacing; under the lock. A failure delays the next attempt.
void openStream(Audio::State& s, u64 nowMs) {
    s.idleChunks = 0;
    s.bytesQueued = 0;
    s.startMs = nowMs;
    std::string error;
    s.stream = sdl::PlaybackDevice::openDefault(error);
    if (!s.stream) {
        log::write(log::Error, "Cannot open audio device");
        log::write(log::Debug, "Audio device error: {}", error);
        s.nextOpenAttemptMs = nowMs + s.retryMs;
        s.retryMs = std::min(s.retryMs * 2, kMaxRetryMs);
        return;
    }
    s.retryMs = kFirstRetryMs;
    s.nextOpenAttemptMs = 0;
    s.leadBytes = s.stream->periodBytes() + kLeadMs * audio_format::bytesPerMs;
    log::write(log::Debug, "Audio device initialized: {}", s.stream->name());
}

void closeStream(Audio::State& s) {
    log::write(log::Debug, "Stopping audio stream");
    s.stream->pause();
    s.stream.reset();
}

// Mixes one chunk and pushes it when any voice had data; under the lock.
void mixChunk(Audio::State& s) {
    std::array<i16, audio_format::chunkSamples> chunk;
    if (!s.voices.mixChunk(chunk)) {
        ++s.idleChunks;
        return;
    }
    s.idleChunks = 0;
    std::string error;
    if (!s.stream->queue(chunk.data(), audio_format::chunkBytes, error))
        log::write(log::Debug, "Cannot queue audio: {}", error);
}

}  // namespace

Audio::Audio() : Audio(Clock(getTicksMs)) {}

Audio::Audio(Clock clock) : clock_(std::move(clock)) {}

Audio::~Audio() {
    if (state_ && state_->stream) closeStream(*state_);
}

void Audio::init() {
    if (state_) return;
    state_ = std::make_unique<State>();
    log::write(log::Debug, "Initializing audio...");
    std::string error;
    if (!state_->subsystem.acquire(error)) {
        log::write(log::Error, "Audio subsystem initialization failed: {}", error);
        return;
    }
    StateLock lock(*state_);
    openStream(*state_, clock_());
}

void Audio::tick() {
    if (!state_) return;
    State& s = *state_;
    const u64 now = clock_();
    for (u32 n = 0; n < kMaxChunksPerTick; ++n) {
        StateLock lock(s);
        if (!s.stream) return;
        const u64 elapsedMs = now > s.startMs ? now - s.startMs : 0;
        if (elapsedMs * audio_format::bytesPerMs + s.leadBytes < s.bytesQueued) break;
        s.bytesQueued += audio_format::chunkBytes;
        mixChunk(s);
    }
    StateLock lock(s);
    if (s.idleChunks > kIdleChunksBeforeClose && s.stream) closeStream(s);
}

Optional<u64> Audio::playSound(SoundKind kind) {
    if (!state_) return std::nullopt;
    const std::string path = soundArchivePath(kind, static_cast<u32>(std::rand()));
    if (path.empty()) return std::nullopt;
    Shared<const std::vector<i16>> samples = state_->sounds.get(path);
    if (!samples) return std::nullopt;

    u64 id;
    {
        StateLock lock(*state_);
        id = state_->voices.findFreeVoiceId(kFirstSoundVoice);
    }
    const i16* next = samples->data();
    for (std::size_t left = samples->size(); left > 0;) {
        const u32 count = static_cast<u32>(std::min<std::size_t>(left, std::numeric_limits<u32>::max()));
        queueSamples(id, next, count);
        next += count;
        left -= count;
    }
    return id;
}

void Audio::queueSamples(u64 voiceId, const i16* samples, u32 count) {
    if (!state_ || count == 0) return;
    StateLock lock(*state_);
    state_->voices.queue(voiceId, samples, count);
    if (!state_->stream) {
        const u64 now = clock_();
        if (now >= state_->nextOpenAttemptMs) openStream(*state_, now);
    }
}

i32 Audio::queuedBufferCount(u64 voiceId) {
    if (!state_) return 0;
    StateLock lock(*state_);
    return state_->voices.queuedBufferCount(voiceId);
}

void Audio::stopVoice(u64 voiceId) {
    if (!state_) return;
    StateLock lock(*state_);
    state_->voices.stopVoice(voiceId);
}

bool Audio::isStreamOpen() const {
    if (!state_) return false;
    StateLock lock(*state_);
    return state_->stream != nullptr;
}

u32 Audio::pendingDeviceBytes() const {
    if (!state_) return 0;
    StateLock lock(*state_);
    return state_->stream ? state_->stream->queuedBytes() : 0;
}
