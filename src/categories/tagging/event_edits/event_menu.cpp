#include "categories/tagging/event_edits/event_menu.h"

#include <algorithm>
#include <string>

#include "workspace/tagging_document/tagging_data.h"

namespace categories::tagging {

std::vector<EventMenuRow> eventMenuRows(std::size_t count, bool singleValid, const EventMenuFlags& flags) {
    using enum EventMenuId;
    const bool single = count == 1;
    std::vector<EventMenuRow> rows;
    auto grid = [&rows](float size, std::vector<EventMenuItem> items) {
        if (!items.empty()) rows.push_back({EventMenuRowKind::grid, size, std::move(items)});
    };
    auto title = [&rows](std::string_view key, std::string_view icon, std::string_view color) {
        rows.push_back({EventMenuRowKind::title, 0.0f, {{selectionCount, key, icon, color, true}}});
    };
    if (count > 1) rows.push_back({EventMenuRowKind::count, 0.0f, {{selectionCount, {}, "icons/info.webp", "aqua", true}}});

    title("ADD", "icons/plus_white.webp", "green");
    grid(48.0f, {{addLabel, "ADD_LABEL", "icons/label.webp", {}, true},
                 {addPlayer, "ADD_PLAYER", "icons/players.webp", {}, true},
                 {setTeam, "TAGGING.SET_TEAM", "icons/teams.webp", {}, true},
                 {setComment, "TAGGING.SET_COMMENT", "icons/comment.webp", {}, true}});
    std::vector<EventMenuItem> removals;
    if (flags.anyLabels) removals.push_back({removeLabel, "REMOVE_LABEL", "icons/label.webp", "red", true});
    if (flags.anyPlayers) removals.push_back({removePlayer, "TAGGING.REMOVE_PLAYER", "icons/players.webp", "red", true});
    if (flags.anyTeam) removals.push_back({removeTeam, "TAGGING.REMOVE_TEAM", "icons/teams.webp", "red", true});
    if (flags.anyComment)
        removals.push_back({removeComment, "TAGGING.REMOVE_COMMENT", "icons/comment.webp", "red", true});
    grid(32.0f, std::move(removals));
    rows.push_back({EventMenuRowKind::separator, 0.0f, {}});

    title("EDIT", "icons/cog.webp", "aqua");
    grid(32.0f, {{tagAndDescribe, "TAGGING.TAG_AND_DESCRIBE", "icons/pencil.webp", {}, single && singleValid},
                 {selectRange, "CLIP_CUTTING.SELECT_RANGE", "icons/media.webp", {}, single}});
    rows.push_back({EventMenuRowKind::separator, 0.0f, {}});

    // The theme has no "white": a heading without a colour is drawn white.
    title("GROUP_BOX.VARIOUS", "icons/magic_wand.webp", {});
    std::vector<EventMenuItem> various{
        {selectAllOfTag, "TAGGING.SELECT_ALL_OF_THIS_TYPE", "icons/select.webp", {}, true},
        {synchronize, "TAGGING.SYNCHRONIZE_BY_SELECTED_ENTITY", "icons/sync.webp", {}, true},
        {changeTag, "TAGGING.CHANGE_TAG_TYPE", "icons/tags.webp", {}, true},
    };
    if (single) {
        various.push_back({hybridDrawing, "MEDIA_LIST.GO_TO_HYBRID_DRAWING", "icons/hybrid_drawing.webp", "green", true});
        various.push_back(
            {dynamicDrawing, "MEDIA_LIST.GO_TO_DYNAMIC_DRAWING", "icons/dynamic_drawing.webp", "green", true});
    }
    grid(32.0f, std::move(various));

    rows.push_back({EventMenuRowKind::extension, 0.0f, {}});
    rows.push_back({EventMenuRowKind::plain, 0.0f, {{remove, "REMOVE", "icons/x.webp", "red", true}}});
    return rows;
}

std::vector<tagging_data::EntityHandle> eventMenuTargets(const db::TaggingData& tagging,
                                                         const std::vector<tagging_data::EntityHandle>& selected,
                                                         tagging_data::EntityHandle clicked) {
    std::vector<tagging_data::EntityHandle> targets;
    for (const tagging_data::EntityHandle& handle : selected)
        if (tagging.entities.isValid(handle) && std::ranges::find(targets, handle) == targets.end())
            targets.push_back(handle);
    if (std::ranges::find(targets, clicked) == targets.end()) targets.push_back(clicked);
    return targets;
}

EventMenuFlags eventMenuFlags(const db::TaggingData& tagging, const std::vector<tagging_data::EntityHandle>& targets) {
    EventMenuFlags flags;
    for (const tagging_data::EntityHandle& handle : targets) {
        const tagging_data::TagEntity* event = tagging.entities.find(handle);
        if (!event) continue;
        flags.anyLabels = flags.anyLabels || !event->labels.empty();
        flags.anyPlayers = flags.anyPlayers || !event->players.empty();
        flags.anyTeam = flags.anyTeam || event->team.has_value();
        flags.anyComment = flags.anyComment || event->commentId.has_value();
    }
    return flags;
}

std::string eventMenuCountText(std::string pluralText, std::size_t count) {
    if (const std::size_t star = pluralText.find('*'); star != std::string::npos)
        pluralText.replace(star, 1, std::to_string(count));
    return pluralText;
}

}  // namespace categories::tagging
