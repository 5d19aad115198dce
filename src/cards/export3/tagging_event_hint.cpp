#include "cards/export3/tagging_event_hint.h"

#include <fmt/format.h>

#include "cards/entity_list/entity_cache.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/error.h"
#include "workspace/labels.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/tags.h"
#include "workspace/teams.h"

namespace {

// The cached record of the uuid, only when the cache files it under the expected kind.
template <class Record, class Id>
const Record* resolveAs(EntityCache& cache, exporter3::EntityKind kind, const Uuid& uuid) {
    if (uuid.isNull()) return nullptr;
    Optional<EntityId> id = cache.find(exporter3::EntityUuid(kind, uuid));
    if (!id || !std::holds_alternative<Id>(*id)) return nullptr;
    return cache.lookupAs<Record>(*id);
}

const db::TeamData* resolveTeam(EntityCache& cache, const Uuid& uuid) {
    return resolveAs<db::TeamData, TeamID>(cache, exporter3::EntityKind::Team, uuid);
}

const db::PlayerData* resolvePlayer(EntityCache& cache, const Uuid& uuid) {
    return resolveAs<db::PlayerData, PlayerID>(cache, exporter3::EntityKind::Player, uuid);
}

Vec3f colorOf(const workspace::ColorRgb& color) { return {color[0], color[1], color[2]}; }

}  // namespace

TaggingEventSummary summarizeTaggingEvent(const tagging_data::TagEntity& event, EntityCache& cache) {
    TaggingEventSummary summary;
    std::string joined;
    for (std::size_t i = 0; i < event.labels.size(); ++i) {
        // An unknown label keeps its place, so the reader still sees that something stood there.
        joined += formatTagLabel(event.labels[i], cache, false).value_or(std::string());
        if (i + 1 < event.labels.size()) joined += ", ";
    }
    if (!joined.empty()) summary.labels = fmt::format(" - {}", joined);
    for (const Uuid& player : event.players) {
        if (const db::PlayerData* record = resolvePlayer(cache, player)) {
            summary.players += fmt::format("[{}]", record->name);
            ++summary.playerCount;
        }
    }
    if (event.team) {
        if (const db::TeamData* record = resolveTeam(cache, *event.team)) {
            summary.team = fmt::format(" -{}- ", record->name);
            summary.teamCount = 1;
        }
    }
    return summary;
}

TaggingEventHint buildTaggingEventHint(const tagging_data::TagEntity& event, const db::TaggingData& tagging,
                                       EntityCache& cache) {
    auto content = std::make_shared<TaggingEventHintContent>();
    content->cache = &cache;
    if (event.commentId && !tagging.findComment(*event.commentId, content->commentText)) content->commentText.clear();
    TaggingEventSummary summary = summarizeTaggingEvent(event, cache);
    content->labels = event.labels;
    const db::TagData* tag = resolveAs<db::TagData, TagID>(cache, exporter3::EntityKind::Tag, event.tag);
    if (!tag) unreachable();
    content->tagName = tag->name;
    content->tagColor = colorOf(tag->color);
    if (event.team)
        if (const db::TeamData* team = resolveTeam(cache, *event.team)) content->teamName = team->name;
    for (const Uuid& player : event.players)
        if (const db::PlayerData* record = resolvePlayer(cache, player)) content->playerNames.push_back(record->name);

    TaggingEventHint hint;
    hint.content = std::move(content);
    hint.labels = std::move(summary.labels);
    hint.team = std::move(summary.team);
    hint.players = std::move(summary.players);
    hint.teamCount = summary.teamCount;
    hint.playerCount = summary.playerCount;
    return hint;
}

gui::TooltipDesc TaggingEventHint::tooltipDesc() const {
    gui::TooltipDesc desc;
    desc.textIsKey = true;
    desc.contentBuilder = [content = content](gui::Offscreen& into) {
        if (content) fillTaggingEventHint(*content, into);
    };
    return desc;
}

void fillTaggingEventHint(const TaggingEventHintContent& content, gui::Widget& container) {
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(container);
    flow->setDirection(gui::FlowDirection::Down).setSpacing(2.0f);
    addHintIconRow(*flow, "icons/tag.webp", content.tagName, content.tagColor.x, content.tagColor.y,
                   content.tagColor.z);
    if (content.cache) {
        for (const tagging_data::LabelRef& item : content.labels) {
            const db::LabelData* label =
                resolveAs<db::LabelData, LabelID>(*content.cache, exporter3::EntityKind::Label, item.uuid);
            if (!label) continue;
            std::string text = label->name;
            if (!item.metadata.empty()) text += fmt::format(": \u00a7#FFE000;{}", item.metadata);
            const Vec3f color = colorOf(label->color);
            addHintIconRow(*flow, "icons/label.webp", text, color.x, color.y, color.z);
        }
    }
    if (!content.teamName.empty()) addHintIconRow(*flow, "icons/teams.webp", content.teamName, 1.0f, 1.0f, 1.0f);
    for (const std::string& player : content.playerNames)
        addHintIconRow(*flow, "icons/players.webp", player, 1.0f, 1.0f, 1.0f);
    if (!content.commentText.empty())
        addHintIconRow(*flow, "icons/comment.webp", content.commentText, 1.0f, 1.0f, 1.0f);
}

void addHintIconRow(gui::Widget& flow, std::string_view icon, std::string_view text, float r, float g, float b) {
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(flow);
    row->setDirection(gui::FlowDirection::Right).setSpacing(8.0f).setInnerAlignVert(gui::AlignVert::Center);
    Shared<gui::Image> image = gui::makeChild<gui::Image>(*row);
    image->setDimensions({20.0f, 20.0f});
    image->setColor(Vec4f{r, g, b, 1.0f});
    image->setSource(icon);
    Shared<gui::Text> label = gui::makeChild<gui::Text>(*row);
    label->setFont("thick");
    label->setText(text);
}
