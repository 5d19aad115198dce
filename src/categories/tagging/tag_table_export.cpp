#include "categories/tagging/tag_table_export.h"

#include <cmath>

#include "cards/entity_list/entity_cache.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

namespace {

enum class TagTableColumn : u32 {
    tagName = 0,
    begin,
    end,
    players,
    labels,
    team,
    comment,
    posX,
    posY,
    targetX,
    targetY,
    count
};

// Every value of one event, computed once whatever the columns asked for.
struct TagTableEventValues {
    TableCell cells[static_cast<u32>(TagTableColumn::count)];
};

Optional<std::string> tableEntityName(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id) return {};
    return cache.name(*id);
}

std::string joinedTableTexts(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += ", ";
        text += part;
    }
    return text;
}

bool stillSelectedForTable(const TagTableSource& source, const tagging_data::EntityRef& ref) {
    for (const tagging_data::EntityHandle& handle : source.selected) {
        const tagging_data::TagEntity* selected = source.tagging->entities.find(handle);
        if (!selected || handle.index != ref.handle.index) continue;
        if (selected->tag == ref.entity->tag && selected->timeStart == ref.entity->timeStart &&
            selected->timeEnd == ref.entity->timeEnd)
            return true;
    }
    return false;
}

TagTableEventValues tagTableEventValues(const TagTableSource& source, const tagging_data::TagEntity& event) {
    EntityCache& cache = *source.cache;
    TagTableEventValues values;
    auto set = [&](TagTableColumn column, TableCell cell) { values.cells[static_cast<u32>(column)] = std::move(cell); };

    set(TagTableColumn::tagName, tableEntityName(cache, exporter3::EntityKind::Tag, event.tag).value_or(std::string()));
    set(TagTableColumn::begin, roundTagTableNumber(event.timeStart));
    set(TagTableColumn::end, roundTagTableNumber(event.timeEnd));

    std::vector<std::string> players;
    for (const Uuid& player : event.players) {
        if (Optional<std::string> name = tableEntityName(cache, exporter3::EntityKind::Player, player))
            players.push_back(*name);
    }
    set(TagTableColumn::players, joinedTableTexts(players));

    std::vector<std::string> labels;
    for (const tagging_data::LabelRef& label : event.labels) {
        if (Optional<std::string> text = formatTagLabel(label, cache, false)) labels.push_back(*text);
    }
    set(TagTableColumn::labels, joinedTableTexts(labels));

    std::string team;
    if (event.team) team = tableEntityName(cache, exporter3::EntityKind::Team, *event.team).value_or(std::string());
    set(TagTableColumn::team, std::move(team));

    std::string comment;
    if (event.commentId) source.tagging->findComment(*event.commentId, comment);
    set(TagTableColumn::comment, std::move(comment));

    for (TagTableColumn column :
         {TagTableColumn::posX, TagTableColumn::posY, TagTableColumn::targetX, TagTableColumn::targetY})
        set(column, std::monostate{});
    if (event.location && event.location->pitchView && source.pitchHeight > 0.0f) {
        // Stored x runs over the pitch's aspect ratio (width / height), y over 0..1.
        const float w = source.pitchWidth;
        const float h = source.pitchHeight;
        const tagging_data::PitchLocation& pitch = *event.location->pitchView;
        set(TagTableColumn::posX, roundTagTableNumber(pitch.pos.x / (w / h) * w));
        set(TagTableColumn::posY, roundTagTableNumber(pitch.pos.y * h));
        if (pitch.target) {
            set(TagTableColumn::targetX, roundTagTableNumber(pitch.target->x / (w / h) * w));
            set(TagTableColumn::targetY, roundTagTableNumber(pitch.target->y * h));
        }
    }
    return values;
}

}  // namespace

const std::vector<std::string>& tagTableColumnNames() {
    static const std::vector<std::string> names{"tag_name",
                                                "begin",
                                                "end",
                                                "players",
                                                "labels",
                                                "team",
                                                "comment",
                                                "pos_x_meters",
                                                "pos_y_meters",
                                                "pos_target_x_meters",
                                                "pos_target_y_meters"};
    return names;
}

std::vector<TableExportColumn> tagTableColumns() {
    std::vector<TableExportColumn> columns;
    for (const std::string& name : tagTableColumnNames()) columns.push_back({name, true});
    return columns;
}

double roundTagTableNumber(float value) { return static_cast<double>(std::roundf(value * 100.0f) / 100.0f); }

std::vector<std::vector<TableCell>> buildTagTableRows(const TagTableSource& source,
                                                      const std::vector<std::string>& columns) {
    std::vector<std::vector<TableCell>> rows;
    if (!source.tagging || !source.cache) return rows;
    // Each requested name's column, once, not per row.
    const std::vector<std::string>& names = tagTableColumnNames();
    std::vector<Optional<u32>> picks;
    for (const std::string& column : columns) {
        Optional<u32> pick;
        for (u32 i = 0; i < names.size(); ++i) {
            if (names[i] == column) pick = i;
        }
        picks.push_back(pick);
    }
    for (const tagging_data::EntityRef& ref : source.tagging->entitiesByTime()) {
        if (source.selectedOnly && !stillSelectedForTable(source, ref)) continue;
        const TagTableEventValues values = tagTableEventValues(source, *ref.entity);
        std::vector<TableCell> row;
        row.reserve(picks.size());
        for (const Optional<u32>& pick : picks) row.push_back(pick ? values.cells[*pick] : TableCell(std::string()));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace categories::tagging
