#pragma once
// SDL's disk audio driver for tests: playback goes to a raw file (signed 16-bit stereo, silence
// while nothing is queued), recording reads one. The driver is chosen when SDL's audio subsystem
// starts, so every test releases everything it opened before it ends.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "util/fs/scratch_dir.h"
#include "util/log.h"
#include "util/types.h"

namespace audio_test {

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<i16> readSamples(const std::string& path) {
    const std::string bytes = readText(path);
    std::vector<i16> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<i16>(u16(u8(bytes[2 * i])) | u16(u8(bytes[2 * i + 1])) << 8);
    return samples;
}

inline void writeSamples(const std::string& path, const std::vector<i16>& samples) {
    std::ofstream out(path, std::ios::binary);
    for (i16 s : samples) {
        const u16 v = static_cast<u16>(s);
        out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
    }
}

// The stereo frames of a playback capture with the frames of pure silence left out: the device
// plays silence whenever its queue is empty, so only the sound itself survives.
inline std::vector<i16> withoutSilentFrames(const std::vector<i16>& samples) {
    std::vector<i16> out;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        if (samples[i] == 0 && samples[i + 1] == 0) continue;
        out.push_back(samples[i]);
        out.push_back(samples[i + 1]);
    }
    return out;
}

// Polls `done` every 5 ms for up to `limitMs`.
template <class Done>
bool waitFor(Done done, int limitMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Selects the disk driver and sends the program's log, debug lines included, to a file.
class DiskAudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        setenv("LOG", "debug", 1);
        log::resetForTesting();
        log::setFilePath(logPath());
    }
    void TearDown() override {
        log::resetForTesting();
        unsetenv("LOG");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIOFILEIN");
    }

    std::string logPath() const { return dir / "test.log"; }
    std::string logText() const { return readText(logPath()); }
    std::size_t logCount(const std::string& text) const {
        const std::string all = logText();
        std::size_t n = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }

    ScratchDir dir;
};

}  // namespace audio_test
