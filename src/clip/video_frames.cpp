// The frame store of a video decoder: the target frame, trimming around the position and
// storing decoded pictures.

#include "clip/video_decoder.h"

#include <algorithm>

#include "util/ffmpeg/compat.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace clip {

int Video::Decoder::targetFrame() const {
    int target = currentFrame.load();
    const int first = firstFrame.load();
    if (first != NoFrame) target = std::max(target, first);
    const int count = frameCount.load();
    if (target >= count) target = count - 1;
    return std::max(target, 0);
}

bool Video::Decoder::targetSettledLocked(int target) const {
    if (bufferEmpty || target < bufferedFirst || target > bufferedLast) return false;
    if (!variableRate || isLive.load()) return true;
    return target < bufferedLast || storeHasEnd.load();
}

void Video::Decoder::trimFramesLocked() {
    const int target = targetFrame();
    if (!trimNeeded.exchange(false)) return;
    const int behind = keepBehind.load();
    const int previous = previousFrame.load();
    const int last = lastDecoded.load();

    // n: the stored frames before the target that lie within the window behind it, counted from
    // the first frame at or after the target back to the first stored frame (when every stored
    // frame lies before the target, the count starts at the last one).
    int n = 0;
    if (!frames.empty()) {
        auto it = frames.lower_bound(target);
        if (it == frames.end()) it = std::prev(frames.end());
        while (it != frames.begin() && it->first >= target - behind) {
            --it;
            ++n;
        }
    }

    for (auto it = frames.begin(); it != frames.end();) {
        const int k = it->first;
        bool remove = false;
        if (k >= target - behind) {
            remove = last != NoFrame && k > last + 5 && previous > target;
        } else {
            remove = !(n == 1 && previous <= target);
        }
        if (remove) {
            if (k < target) --n;
            it = frames.erase(it);
        } else {
            ++it;
        }
    }

    bufferEmpty = frames.empty();
    if (!bufferEmpty) {
        bufferedFirst = frames.begin()->first;
        bufferedLast = std::prev(frames.end())->first;
    }
}

void Video::Decoder::clearFrames() {
    std::lock_guard lock(frameMutex);
    frames.clear();
    storeHasEnd.store(false);
    trimNeeded.store(true);
    trimFramesLocked();
}

void Video::Decoder::storeDecodedFrame(const AVFrame* decoded, int index, double seconds, bool seeking) {
    bool highBits = false;
    Shared<Frame> frame = wrapDecodedFrame(decoded, highBits, rotation, sampleAspectRatio);
    highBitDepth = highBits;

    if (!seeking) {
        std::lock_guard lock(audioMutex);
        while (!audio.empty() && static_cast<double>(audio.begin()->first) <= seconds - AudioLagSeconds) {
            std::vector<i16>& chunk = audio.begin()->second;
            frame->sound.insert(frame->sound.end(), chunk.begin(), chunk.end());
            frame->soundId = Uuid::random();
            audio.erase(audio.begin());
        }
    }

    std::lock_guard lock(frameMutex);
    if (seeking) {
        if (!frameAccurate.load()) {
            currentFrame.store(index);
            frames.clear();
            bufferedFirst = bufferedLast = index;
        }
        frames[index] = std::move(frame);
        trimNeeded.store(true);
        return;
    }
    // Two pictures whose first index is the same (a variable-rate stream faster than its average
    // here): the later one is what that index shows, and the earlier one is never shown. Its sound
    // goes with the picture that replaces it.
    if (auto earlier = frames.find(index); earlier != frames.end() && !earlier->second->sound.empty()) {
        // A copy: a consumer may still hold the earlier picture.
        std::vector<i16> sound = earlier->second->sound;
        sound.insert(sound.end(), frame->sound.begin(), frame->sound.end());
        frame->sound = std::move(sound);
        frame->soundId = Uuid::random();
    }
    frames[index] = std::move(frame);
    trimNeeded.store(true);
}

std::size_t Video::storedFrameBytes() {
    std::lock_guard lock(decoder_->frameMutex);
    std::size_t bytes = 0;
    for (const auto& [index, frame] : decoder_->frames) {
        if (frame->decoded) {
            for (const AVBufferRef* buffer : frame->decoded->buf) {
                if (buffer) bytes += buffer->size;
            }
        }
        bytes += frame->packed3.size() + frame->packed4.size() + frame->ownY.size() + frame->ownU.size() +
                 frame->ownV.size() + frame->sound.size() * sizeof(i16);
    }
    return bytes;
}

}  // namespace clip
