#include "util/audio/sound_cache.h"

#include "util/audio/sound_decoder.h"

Shared<const std::vector<i16>> SoundCache::get(std::string_view archivePath) {
    std::string key(archivePath);
    if (auto it = sounds_.find(key); it != sounds_.end()) return it->second;
    Optional<std::vector<i16>> decoded = decodeArchiveSound(archivePath);
    if (!decoded) return nullptr;
    auto samples = std::make_shared<const std::vector<i16>>(std::move(*decoded));
    sounds_.emplace(std::move(key), samples);
    return samples;
}

bool SoundCache::contains(std::string_view archivePath) const {
    return sounds_.contains(std::string(archivePath));
}
