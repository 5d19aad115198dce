#include "cards/media_list/media_list_order.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "util/str/string_util.h"
#include "util/str/utf8_case.h"
#include "workspace/media/directory.h"

u8 mediaKindRank(const MediaDescription& entry) {
    switch (entry.type) {
        case media::Type::file:
            if (!entry.m_file_type) return 255;
            switch (*entry.m_file_type) {
                case media::FileType::video: return 1;
                case media::FileType::image: return 100;
                case media::FileType::audio: return 101;
                default: return 255;
            }
        case media::Type::cut: return 10;
        case media::Type::static_drawing: return 11;
        case media::Type::dynamic_drawing: return 12;
        case media::Type::assembling: return 13;
        case media::Type::player_layout: return 14;
        case media::Type::tactical_board: return 15;
        default: return 255;
    }
}

bool mediaNameLessAZ(const MediaDescription& a, const MediaDescription& b) {
    return utf8::compareCaseless(str::trim(a.name), str::trim(b.name)) < 0;
}

bool mediaNameLessZA(const MediaDescription& a, const MediaDescription& b) { return mediaNameLessAZ(b, a); }

namespace {

// Sorts by name with every name trimmed once, not once per comparison.
void sortRowsByName(std::vector<MediaDescription>& rows, bool descending) {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const MediaDescription& row : rows) keys.push_back(str::trim(row.name));
    std::vector<u32> order(rows.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](u32 a, u32 b) {
        int c = utf8::compareCaseless(keys[a], keys[b]);
        return descending ? c > 0 : c < 0;
    });
    std::vector<MediaDescription> sorted;
    sorted.reserve(rows.size());
    for (u32 index : order) sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

}  // namespace

namespace {

// A stable sort by descending kind rank: a counting sort over the 256 ranks, each rank asked
// once per row and each row moved once.
void sortRowsByKind(std::vector<MediaDescription>& rows) {
    std::vector<u8> ranks(rows.size());
    std::array<u32, 257> start{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ranks[i] = mediaKindRank(rows[i]);
        ++start[255u - ranks[i] + 1u];
    }
    for (std::size_t bucket = 1; bucket < start.size(); ++bucket) start[bucket] += start[bucket - 1];
    std::vector<MediaDescription> sorted(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) sorted[start[255u - ranks[i]]++] = std::move(rows[i]);
    rows = std::move(sorted);
}

}  // namespace

bool orderMediaEntries(std::vector<MediaDescription>& rows, int sortMode) {
    sortRowsByKind(rows);
    switch (sortMode) {
        case 0: std::reverse(rows.begin(), rows.end()); return true;
        case 2: sortRowsByName(rows, false); return false;
        case 3: sortRowsByName(rows, true); return false;
        default: return true;
    }
}

bool directoryLess(int sortMode, const media::Directory& a, const media::Directory& b) {
    if (a.isTrash() != b.isTrash()) return a.isTrash();
    switch (sortMode) {
        case 0: return a.id() > b.id();
        case 1: return a.id() < b.id();
        case 2: return a.name() < b.name();
        case 3: return b.name() < a.name();
        default: return false;
    }
}
