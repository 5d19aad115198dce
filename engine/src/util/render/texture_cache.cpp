#include "util/render/texture_cache.h"

#include "util/error.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/ticks.h"

TextureCache::TextureCache(Renderer& renderer) : renderer_(&renderer), clock_([] { return getTicksMs(); }) {}

TextureCache::~TextureCache() = default;

bool TextureCache::load(Texture& texture, const ImageSource& source, i32 filter, bool mipmaps) {
    const bool loaded = texture.loadImage(*renderer_, source, filter, 0);
    if (loaded && mipmaps) texture.generateMipmapsIfSized(true);
    return loaded;
}

Shared<Texture> TextureCache::get(const ImageSource& source, i32 filter, bool mipmaps, i32 wrap) {
    if (source.path.empty()) return nullptr;
    Map& map = source.external ? external_ : archive_;
    auto found = map.find(source.path);
    if (found != map.end()) {
        Entry& entry = found->second;
        Texture& texture = *entry.texture;
        if (source.external && !entry.loaded && clock_() - entry.lastAttemptMs >= retryDelayMs_) {
            entry.lastAttemptMs = clock_();
            entry.loaded = load(texture, source, filter, mipmaps);
        }
        if (mipmaps && !texture.isMipmapped()) texture.generateMipmapsIfSized(true);
        return entry.texture;
    }

    auto texture = std::make_shared<Texture>(renderer_);
    texture->create(*renderer_, filter, wrap);
    Entry entry{texture, load(*texture, source, filter, mipmaps), clock_()};
    map.insert_or_assign(source.path, std::move(entry));
    return texture;
}

Shared<Texture> TextureCache::getOrThrow(const ImageSource& source, i32 filter, bool mipmaps, i32 wrap) {
    Shared<Texture> texture = get(source, filter, mipmaps, wrap);
    if (!texture) throwErrorText("Failed to load texture {} (External: {})", source.path, source.external);
    return texture;
}

void TextureCache::purgeUnused() {
    for (Map* map : {&archive_, &external_}) {
        std::erase_if(*map, [](const auto& item) { return item.second.texture.use_count() == 1; });
    }
}

void TextureCache::remove(const Shared<Texture>& texture) {
    for (Map* map : {&external_, &archive_}) {
        std::erase_if(*map, [&](const auto& item) { return item.second.texture == texture; });
    }
}

std::size_t TextureCache::size() const {
    return archive_.size() + external_.size();
}
