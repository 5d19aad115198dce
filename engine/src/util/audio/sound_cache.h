#pragma once
// Decoded interface sounds by archive path, so that only the first request of a sound pays for
// decoding it. A sound that fails to decode is not remembered and is tried again next time.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "util/types.h"

class SoundCache {
public:
    // The samples of the sound, decoded now if not cached yet; null when it cannot be decoded.
    Shared<const std::vector<i16>> get(std::string_view archivePath);
    bool contains(std::string_view archivePath) const;

private:
    std::unordered_map<std::string, Shared<const std::vector<i16>>> sounds_;
};
