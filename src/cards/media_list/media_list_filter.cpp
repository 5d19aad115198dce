#include "cards/media_list/media_list_filter.h"

#include <algorithm>

#include "util/str/utf8_case.h"

namespace {

// Decodes one code point of a text that need not end in NUL: a sequence cut by the end of the
// view gives U+FFFD and stops there.
const char* decodeBounded(const char* at, const char* end, i32& codePoint) {
    const unsigned char lead = static_cast<unsigned char>(*at);
    int length = lead >= 0xF0 && lead <= 0xF7   ? 4
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xC0 && lead <= 0xDF ? 2
                                                : 1;
    if (end - at < length) {
        codePoint = 0xFFFD;
        return end;
    }
    if (length == 1) {
        codePoint = static_cast<signed char>(lead) < 0 ? static_cast<signed char>(lead) : lead;
        return at + 1;
    }
    i32 value = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
    for (int i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(at[i]) & 0x3F);
    codePoint = value;
    return at + length;
}

bool containsValue(const auto& values, auto value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

MediaNameSearch::MediaNameSearch(std::string_view needle) {
    const char* at = needle.data();
    const char* end = at + needle.size();
    while (at < end) {
        i32 codePoint = 0;
        at = decodeBounded(at, end, codePoint);
        needle_.push_back(static_cast<char32_t>(utf8::toLowerCodePoint(codePoint)));
    }
}

bool MediaNameSearch::matches(std::string_view name) const {
    if (needle_.empty()) return true;
    const char* start = name.data();
    const char* end = start + name.size();
    while (start < end) {
        const char* at = start;
        std::size_t matched = 0;
        i32 codePoint = 0;
        const char* next = decodeBounded(at, end, codePoint);
        const char* afterFirst = next;
        while (matched < needle_.size()) {
            if (static_cast<char32_t>(utf8::toLowerCodePoint(codePoint)) != needle_[matched]) break;
            ++matched;
            at = next;
            if (matched == needle_.size()) return true;
            if (at >= end) return false;  // the name ended inside the needle
            next = decodeBounded(at, end, codePoint);
        }
        start = afterFirst;
    }
    return false;
}

MediaEntryFilter::MediaEntryFilter(const CardMediaListParams& params, const MediaListFilterState& state)
    : params_(params), state_(state), search_(state.searchText) {}

EntryVerdict MediaEntryFilter::accepts(const MediaDescription& entry, Func<bool(MediaID)>& hasTagging) const {
    EntryVerdict verdict;
    if (!search_.empty() && !search_.matches(entry.name)) return verdict;
    const int type = static_cast<int>(entry.type);
    if (state_.kindFilterType && *state_.kindFilterType != type) return verdict;
    if (state_.kindFilterFileType && entry.m_file_type &&
        *state_.kindFilterFileType != static_cast<u8>(*entry.m_file_type))
        return verdict;
    if (!params_.mediaTypes.empty()) {
        if (!containsValue(params_.mediaTypes, type)) return verdict;
        if (entry.type == media::Type::file && !params_.fileTypes.empty() &&
            (!entry.m_file_type || !containsValue(params_.fileTypes, static_cast<u8>(*entry.m_file_type))))
            return verdict;
    }
    if (!params_.mediaIds.empty() && !containsValue(params_.mediaIds, entry.id)) return verdict;
    if (params_.excludedMediaIds.contains(entry.id)) return verdict;
    verdict.hasTagging = hasTagging ? hasTagging(entry.id) : false;
    if (params_.onlyWithTagging || state_.withTaggingOnly) {
        verdict.accepted = verdict.hasTagging && !params_.hideWithTagging;
    } else {
        verdict.accepted = !(params_.hideWithTagging && verdict.hasTagging);
    }
    return verdict;
}

const std::array<MediaKindFilterChoice, 11>& mediaKindFilterChoices() {
    static const std::array<MediaKindFilterChoice, 11> choices{{
        {"no_filter", "MEDIA_LIST.NO_FILTER", {}, {}},
        {"file", "MEDIA_TYPE.FILE", 1, {}},
        {"video", "MEDIA_FILE_TYPE.VIDEO", 1, u8{1}},
        {"image", "MEDIA_FILE_TYPE.IMAGE", 1, u8{2}},
        {"audio", "MEDIA_FILE_TYPE.AUDIO", 1, u8{3}},
        {"cut", "MEDIA_TYPE.CUT", 2, {}},
        {"static_drawing", "MEDIA_TYPE.STATIC_DRAWING", 6, {}},
        {"dynamic_drawing", "MEDIA_TYPE.DYNAMIC_DRAWING", 3, {}},
        {"player_layout", "BOTTOM_BAR.CATEGORY_CELL.PLAYER_LAYOUT", 4, {}},
        {"tactical_board", "BOTTOM_BAR.CATEGORY_CELL.TACTICAL_BOARD", 7, {}},
        {"assembling", "MEDIA_TYPE.ASSEMBLING", 5, {}},
    }};
    return choices;
}
