#pragma once
// Textures shared by path: one map for archive paths and one for file-system paths.
//
// An archive image that does not load is cached like any other (as a texture without a size): the
// archive does not change while the program runs. A file that does not load is tried again on a
// later request once the retry delay has passed, into the same texture, so that a file created
// later shows up where that texture is already held.

#include <string>
#include <unordered_map>

#include "util/types.h"

class Renderer;
class Texture;
struct ImageSource;

class TextureCache {
public:
    static constexpr u64 DefaultRetryDelayMs = 1000;

    explicit TextureCache(Renderer& renderer);
    ~TextureCache();

    // Empty for an empty path; otherwise the cached or newly loaded texture, with mipmaps (and
    // anisotropy) built when asked for and the texture has a size.
    Shared<Texture> get(const ImageSource& source, i32 filter, bool mipmaps, i32 wrap);
    // get, or "Failed to load texture {} (External: {})" when it gives no texture.
    Shared<Texture> getOrThrow(const ImageSource& source, i32 filter, bool mipmaps, i32 wrap);
    // Drops every texture that only the cache holds.
    void purgeUnused();
    // Drops the entries holding this texture.
    void remove(const Shared<Texture>& texture);
    std::size_t size() const;

    // How long a failed file load is kept before a request tries again (0: every request).
    void setRetryDelayMs(u64 delayMs) { retryDelayMs_ = delayMs; }
    // The millisecond clock of the retry delay (tests replace it).
    void setClock(Func<u64()> clock) { clock_ = std::move(clock); }

private:
    struct Entry {
        Shared<Texture> texture;
        bool loaded = false;
        u64 lastAttemptMs = 0;
    };
    using Map = std::unordered_map<std::string, Entry>;

    bool load(Texture& texture, const ImageSource& source, i32 filter, bool mipmaps);

    Renderer* renderer_;
    Map archive_;
    Map external_;
    u64 retryDelayMs_ = DefaultRetryDelayMs;
    Func<u64()> clock_;
};
