#include "categories/tagging/tag_clip_name.h"

#include "cards/entity_list/entity_cache.h"
#include "cards/name_builder/name_builder_rules.h"
#include "categories/tagging/tagging_editor.h"
#include "util/str/value_text.h"
#include "util/str/string_util.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/players.h"
#include "workspace/tagging_document/tagging_data.h"
#include "workspace/teams.h"

namespace categories::tagging {
namespace {

std::string joinClipNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return cutTagClipNameList(std::move(joined));
}

}  // namespace

std::string cutTagClipNameList(std::string text, std::size_t limit) {
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the code point before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u) continue;
        if (codePoints == limit) {
            text.resize(i);
            text += "(...)";
            return text;
        }
        ++codePoints;
    }
    return text;
}

std::string buildTagClipName(const TagClipNameSources& sources, std::string_view mediaName,
                             const NameBuilderRules& rules, bool newlinesAllowed, tagging_data::EntityHandle handle,
                             i64 videoIndex) {
    const tagging_data::TagEntity* event = sources.tagging.entities.find(handle);
    if (!event) return {};
    std::string text;
    for (const NameBuilderToken& token : rules.args) {
        if (!token.enabled) continue;
        const std::string& key = token.name;
        if (key == "comment") {
            std::string comment;
            if (event->commentId && sources.tagging.findComment(*event->commentId, comment))
                text += formatTokenValue(token, true, comment);
        } else if (key == "tag_name") {
            if (Optional<EntityId> tag = sources.cache.find(exporter3::EntityUuid(exporter3::EntityKind::Tag, event->tag)))
                if (Optional<std::string> name = sources.cache.name(*tag)) text += formatTokenValue(token, true, *name);
        } else if (key == "team_name") {
            if (event->team)
                if (Optional<db::TeamData> team = workspace::teamGetByUuid(sources.workspace, *event->team))
                    text += formatTokenValue(token, false, team->name);
        } else if (key == "time_range") {
            text += formatTokenValue(token, true, str::formatTimeRange(event->timeStart, event->timeEnd, false));
        } else if (key == "media_name") {
            text += formatTokenValue(token, true, mediaName);
        } else if (key == "label_name") {
            std::vector<std::string> labels;
            for (const tagging_data::LabelRef& label : event->labels)
                if (Optional<std::string> shown = formatTagLabel(label, sources.cache, false))
                    labels.push_back(std::move(*shown));
            text += formatTokenValue(token, false, joinClipNames(labels));
        } else if (key == "player_name") {
            std::vector<std::string> players;
            for (const Uuid& uuid : event->players)
                if (Expected<db::PlayerData, db::LookupError> player = workspace::playerGetByUuid(sources.workspace, uuid))
                    players.push_back(player->name);
            text += formatTokenValue(token, false, joinClipNames(players));
        } else {
            appendSpecialTokenText(text, token, newlinesAllowed, videoIndex);
        }
    }
    return str::trim(text);
}

std::string TaggingEditorPimpl::buildTagClipName(std::string_view mediaName, const NameBuilderRules& rules,
                                                 bool newlinesAllowed, tagging_data::EntityHandle event,
                                                 i64 videoIndex) {
    return categories::tagging::buildTagClipName({workspace_, *entityCache_, *tagging_}, mediaName, rules,
                                                 newlinesAllowed, event, videoIndex);
}

}  // namespace categories::tagging
