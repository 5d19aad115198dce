#include "cards/coding_board/coding_board_rules.h"

#include <algorithm>
#include <cmath>

#include "workspace/coding_boards.h"
#include "workspace/tagging_document/entity_store.h"

namespace {

// A font asked for no points or thousands of them fails or fills the glyph atlas.
constexpr float MinPointSize = 1.0f;
constexpr float MaxPointSize = 300.0f;

}  // namespace

Vec3f codingBoardTextColor(const db::CodingBoardObject& object) {
    if (object.textColor) return *object.textColor;
    const Vec3f& bg = object.backgroundColor;
    return bg.x + bg.y + bg.z > 1.5f ? Vec3f{0, 0, 0} : Vec3f{1, 1, 1};
}

float codingBoardFinite(float value) { return std::isfinite(value) ? value : 0.0f; }

Vec2f codingBoardFinite(Vec2f value) { return {codingBoardFinite(value.x), codingBoardFinite(value.y)}; }

u32 codingBoardPointSize(float points, float factor, float zoom) {
    const float size = std::trunc(codingBoardFinite(points * factor * zoom));
    return static_cast<u32>(std::clamp(size, MinPointSize, MaxPointSize));
}

Optional<u32> codingBoardCount(const db::CodingBoardObject& object, std::span<const tagging_data::EntitySlot> entries) {
    bool anyEntry = false;
    u32 count = 0;
    for (const tagging_data::EntitySlot& slot : entries) {
        if (!slot.entity) continue;
        anyEntry = true;
        const tagging_data::TagEntity& entry = *slot.entity;
        if (object.tagUuid.isValid() && entry.tag != object.tagUuid) continue;
        if (object.teamUuid.isValid() && !(entry.team && *entry.team == object.teamUuid)) continue;
        if (object.labelUuid.isValid() && !entry.findLabel(object.labelUuid)) continue;
        if (object.playerUuid.isValid() &&
            std::find(entry.players.begin(), entry.players.end(), object.playerUuid) == entry.players.end())
            continue;
        ++count;
    }
    if (!anyEntry) return {};
    return count;
}

std::vector<u32> codingBoardDrawOrder(const db::CodingBoardData& board) {
    std::vector<std::pair<u32, const db::CodingBoardObject*>> pairs;
    pairs.reserve(board.objects.size());
    for (const auto& [key, object] : board.objects) pairs.emplace_back(key, &object);
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        const db::CodingBoardObject& x = *a.second;
        const db::CodingBoardObject& y = *b.second;
        if (x.order != y.order) return x.order < y.order;
        if (x.shape != y.shape) return x.shape < y.shape;
        return codingBoardFinite(x.position.y) < codingBoardFinite(y.position.y);
    });
    std::vector<u32> keys;
    keys.reserve(pairs.size());
    for (const auto& pair : pairs) keys.push_back(pair.first);
    return keys;
}

Vec2f codingBoardExtent(const db::CodingBoardData& board) {
    Vec2f extent{0, 0};
    for (const auto& [key, object] : board.objects) {
        const Vec2f corner = codingBoardFinite(object.bottomRight());
        extent = {std::max(extent.x, corner.x), std::max(extent.y, corner.y)};
    }
    return extent;
}

CodingBoardFit codingBoardFitZoom(Vec2f parentSize, Vec2f extent, bool autoZoom) {
    const float w = parentSize.x - 16;
    const float h = parentSize.y - 16;
    CodingBoardFit fit;
    if (autoZoom) {
        const float zoom = std::min(w / extent.x, h / extent.y);
        // An empty board (zero extent) or a panel smaller than its margins has no fitting zoom:
        // keep 1 so that the background and the buttons stay drawable.
        if (std::isfinite(zoom) && zoom > 0.0f) fit.zoom = zoom;
    }
    if (extent.y > 0 && extent.x / extent.y > w / h) {
        fit.boardPosition = {8, h / 2 - extent.y * fit.zoom / 2 + 8};
    } else {
        fit.boardPosition = {w / 2 - extent.x * fit.zoom / 2 + 8, 8};
    }
    return fit;
}
