#include "cards/media_list/media_cell_text.h"

#include <cmath>

#include <fmt/format.h>

#include "util/str/upper_case.h"
#include "util/str/utf.h"

namespace media_cell {

u32 nameLimitForZoom(float zoom) {
    const double limit = std::fabs(1.0 - (zoom - 0.7) / 0.7) * 30.0 + 31.0;
    if (!(limit < 1.0e6)) return 1000000;  // a broken zoom setting must not overflow the cast
    // The zoom steps of 0.7 are not exact in binary: 2.1 must still give 61, not 60.999.
    return static_cast<u32>(limit + 1.0e-3);
}

std::string cutName(std::string_view name, u32 limit) {
    std::u32string codePoints = str::utf8ToUtf32(name);
    if (codePoints.size() <= limit) return std::string(name);
    codePoints.resize(limit);
    codePoints += U"...";
    return str::utf32ToUtf8(codePoints);
}

std::string tooltip(std::string_view name, Optional<i64> fileSize, std::string_view fileSizeLabel) {
    std::string text(name);
    if (fileSize) text += fmt::format("\n\n{}: {} MiB", fileSizeLabel, *fileSize / 1048576);
    return text;
}

std::string durationText(u64 seconds) {
    if (seconds == 0 || seconds > 359999) return {};
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

bool showsDuration(const MediaDescription& entry) {
    if (entry.type == media::Type::cut) return true;
    return entry.type == media::Type::file && entry.m_file_type && *entry.m_file_type != media::FileType::image;
}

std::string_view kindTextKey(const MediaDescription& entry) {
    switch (entry.type) {
        case media::Type::file:
            if (entry.m_file_type == media::FileType::image) return "MEDIA_FILE_TYPE.IMAGE";
            if (entry.m_file_type == media::FileType::audio) return "MEDIA_FILE_TYPE.AUDIO";
            return {};
        case media::Type::cut: return "MEDIA_TYPE.CUT";
        case media::Type::dynamic_drawing: return "MEDIA_TYPE.DYNAMIC_DRAWING";
        case media::Type::player_layout: return "MEDIA_TYPE.PLAYER_LAYOUT";
        case media::Type::assembling: return "MEDIA_TYPE.ASSEMBLING";
        case media::Type::static_drawing: return "MEDIA_TYPE.STATIC_DRAWING";
        case media::Type::tactical_board: return "MEDIA_TYPE.TACTICAL_BOARD";
        default: return {};
    }
}

std::string infoText(std::string_view duration, std::string_view kind) {
    if (!duration.empty() && !kind.empty()) return fmt::format("{} [{}]", duration, kind);
    return std::string(duration.empty() ? kind : duration);
}

std::string kindSectionKey(const MediaDescription& entry) {
    std::string name;
    std::string key;
    if (entry.type == media::Type::file) {
        if (entry.m_file_type) name = media::fileTypeName(*entry.m_file_type);
        key = "MEDIA_FILE_TYPE.";
    } else {
        name = media::typeName(entry.type);
        key = "MEDIA_TYPE.";
    }
    str::upperCaseInPlace(name.data(), name.size());
    return key + name;
}

std::string_view sectionTitleKey(std::string_view sectionKey) {
    if (sectionKey == "MEDIA_FILE_TYPE.") return "MEDIA_FILE_TYPE.UNTYPED";
    return sectionKey;
}

char32_t removeDiacritic(char32_t c) {
    // Latin-1 Supplement letters with marks, laid out as in the code chart.
    static constexpr std::string_view Latin1 = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    static_assert(Latin1.size() == 64);
    if (c >= 0xC0 && c <= 0xFF) {
        char base = Latin1[c - 0xC0];
        if (base != '*' && base != '/' && c != 0xC6 && c != 0xE6 && c != 0xDE && c != 0xFE && c != 0xDF) return base;
        return c;
    }
    // Latin Extended-A: pairs of capital and small letters on a few base letters.
    struct Range {
        char32_t first, last;
        char upper, lower;
    };
    static constexpr Range Ranges[] = {
        {0x100, 0x105, 'A', 'a'}, {0x106, 0x10D, 'C', 'c'}, {0x10E, 0x111, 'D', 'd'}, {0x112, 0x11B, 'E', 'e'},
        {0x11C, 0x123, 'G', 'g'}, {0x124, 0x127, 'H', 'h'}, {0x128, 0x131, 'I', 'i'}, {0x134, 0x135, 'J', 'j'},
        {0x136, 0x137, 'K', 'k'}, {0x139, 0x142, 'L', 'l'}, {0x143, 0x148, 'N', 'n'}, {0x14C, 0x151, 'O', 'o'},
        {0x154, 0x159, 'R', 'r'}, {0x15A, 0x161, 'S', 's'}, {0x162, 0x167, 'T', 't'}, {0x168, 0x173, 'U', 'u'},
        {0x174, 0x175, 'W', 'w'}, {0x176, 0x178, 'Y', 'y'}, {0x179, 0x17E, 'Z', 'z'},
    };
    for (const Range& range : Ranges) {
        if (c < range.first || c > range.last) continue;
        if (c == 0x178) return 'Y';
        return (c - range.first) % 2 == 0 ? range.upper : range.lower;
    }
    return c;
}

std::string firstLetterSection(std::string_view name) {
    std::u32string codePoints = str::utf8ToUtf32(name);
    if (codePoints.empty()) return {};
    return str::utf32ToUtf8(std::u32string(1, removeDiacritic(codePoints.front())));
}

std::string_view kindIconPath(int mediaType, Optional<u8> fileType) {
    switch (mediaType) {
        case 0: return "icons/media_file.webp";
        case 1:
            if (!fileType) return {};
            switch (*fileType) {
                case 0: return "icons/media_file.webp";
                case 1: return "icons/media_video.webp";
                case 2: return "icons/media_image.webp";
                case 3: return "icons/media_audio.webp";
                case 100: return "icons/media_not_found.webp";
                default: return {};
            }
        case 2: return "icons/media_video.webp";
        case 3: return "icons/media_dynamic_drawing.webp";
        case 4: return "icons/media_player_layout.webp";
        case 5: return "icons/media_assembling.webp";
        case 6: return "icons/media_static_drawing.webp";
        case 7: return "icons/media_tactical_board.webp";
        default: return {};
    }
}

SectionLook sectionLook(Optional<int> mediaType, Optional<u8> fileType) {
    if (!mediaType) return {};
    switch (*mediaType) {
        case 1:
            if (fileType == u8{1}) return {"icons/media_filter_video.webp", {}};
            if (fileType == u8{2}) return {"icons/media_filter_image.webp", {}};
            if (fileType == u8{3}) return {"icons/media_filter_audio.webp", {}};
            return {};
        case 2: return {"icons/media_filter_cut.webp", "aqua"};
        case 3: return {"icons/dynamic_drawing.webp", "green"};
        case 4: return {"icons/player_layout.webp", "red"};
        case 5: return {"icons/assembling.webp", "red"};
        case 6: return {"icons/static_drawing.webp", "green"};
        case 7: return {"icons/tactical_board.webp", "red"};
        default: return {};
    }
}

}  // namespace media_cell
