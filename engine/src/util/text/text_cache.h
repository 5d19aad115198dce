#pragma once
// Texts of one font and colour kept by their string, for labels that are drawn every frame. The
// owner calls sweep once after each frame that drew from the cache; a string not asked for in
// more than 50 sweeps is dropped.

#include <string>
#include <string_view>
#include <unordered_map>

#include "util/math/generic_vec.h"
#include "util/text/text.h"
#include "util/types.h"

class Font;

class TextCache {
public:
    TextCache(Font& font, Vec4f color) : font_(&font), color_(color) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text showing the string, made with the cache's font and colour when missing; asking
    // keeps it alive for another 50 sweeps.
    Text& get(std::string_view string);
    void sweep();
    std::size_t size() const { return entries_.size(); }

    // Sweeps an entry survives without being asked for.
    static constexpr u32 kMaxIdleSweeps = 50;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        Text text;
        u32 idleSweeps = 0;
    };

    Font* font_;
    Vec4f color_;
    // Node-based: a text's address stays the same while it is cached.
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
};
