#include "cards/name_builder/name_builder_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "cards/entity_list/entity_cache.h"
#include "program/settings.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/media/media.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"

namespace {

struct DefaultToken {
    std::string_view name;
    std::string_view translation;
    std::string_view icon;
};

// The whole vocabulary, in the tagging editor's order; the actions swap comment and team.
constexpr DefaultToken DefaultTokens[] = {
    {"__video_index__", "VIDEO_INDEX_NUMBER", "icons/drawing/add_numbering.webp"},
    {"tag_name", "NAME_BUILDER.TAG_NAME", "icons/tag_square.webp"},
    {"__newline__", "Newline", "icons/newline.webp"},
    {"time_range", "NAME_BUILDER.TIME_RANGE", "icons/small/timer.webp"},
    {"label_name", "NAME_BUILDER.LABEL_NAME", "icons/label.webp"},
    {"player_name", "PLAYER_EDIT.PLAYER_NAME", "icons/markers/player.webp"},
    {"media_name", "NAME_BUILDER.MEDIA_NAME", "icons/media.webp"},
    {"team_name", "TEAM_EDIT.TEAM_NAME", "icons/teams.webp"},
    {"comment", "NAME_BUILDER.COMMENT", "icons/comment.webp"},
    {"__custom_text__", "NAME_BUILDER.CUSTOM_TEXT", "icons/small/text.webp"},
};

constexpr std::string_view ContextKeys[] = {"tagging_editor", "actions"};
constexpr std::string_view GroupDirsKeys[] = {"none", "tags", "players", "teams", "labels"};

// A text that does not decode counts as empty.
std::string decodeBase64OrEmpty(const std::string& text) {
    try {
        return base64::decode(text);
    } catch (const std::runtime_error&) {
        return {};
    }
}

std::string trimWhiteSpace(std::string_view text) {
    constexpr std::string_view White = " \t\r\n";
    const std::size_t first = text.find_first_not_of(White);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(White);
    return std::string(text.substr(first, last - first + 1));
}

std::string minutesSeconds(double seconds) {
    const i64 whole = seconds > 0.0 ? static_cast<i64>(std::floor(seconds)) : 0;
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

}  // namespace

std::string_view nameBuilderContextKey(NameBuilderContext context) {
    const auto index = static_cast<std::size_t>(context);
    return index < std::size(ContextKeys) ? ContextKeys[index] : std::string_view();
}

Optional<NameBuilderContext> nameBuilderContextFromKey(std::string_view key) {
    for (std::size_t i = 0; i < std::size(ContextKeys); ++i)
        if (ContextKeys[i] == key) return static_cast<NameBuilderContext>(i);
    return {};
}

std::string_view groupDirsByKey(GroupDirsBy by) {
    const auto index = static_cast<std::size_t>(by);
    return index < std::size(GroupDirsKeys) ? GroupDirsKeys[index] : std::string_view();
}

Optional<GroupDirsBy> groupDirsByFromKey(std::string_view key) {
    for (std::size_t i = 0; i < std::size(GroupDirsKeys); ++i)
        if (GroupDirsKeys[i] == key) return static_cast<GroupDirsBy>(i);
    return {};
}

void NameBuilderRules::addToken(std::string_view name, std::string_view translation, std::string_view icon) {
    NameBuilderToken token;
    token.name = name;
    token.translation = translation;
    token.icon = icon;
    args.push_back(std::move(token));
}

void NameBuilderRules::addDefaultTokens(bool commentBeforeTeam) {
    for (const DefaultToken& token : DefaultTokens) {
        const DefaultToken* use = &token;
        // The two contexts differ only in the order of team and comment.
        if (commentBeforeTeam && token.name == "team_name")
            use = &DefaultTokens[8];
        else if (commentBeforeTeam && token.name == "comment")
            use = &DefaultTokens[7];
        addToken(use->name, use->translation, use->icon);
    }
}

bool NameBuilderRules::initFor(Workspace& workspace, NameBuilderContext from) {
    context = from;
    const Settings* settings = workspace.host().programSettings();
    burnout_text_enabled = settings && settings->name_builder_burnout_enabled;
    addDefaultTokens(from == NameBuilderContext::actions);
    return loadState(workspace, from);
}

bool NameBuilderRules::initForTaggingEditor(Workspace& workspace) {
    return initFor(workspace, NameBuilderContext::taggingEditor);
}

bool NameBuilderRules::initForActions(Workspace& workspace) { return initFor(workspace, NameBuilderContext::actions); }

void NameBuilderRules::toJson(ojson::Object& out) const {
    if (context) out.setString("type", nameBuilderContextKey(*context));
    out.setBoolean("burnout_text_enabled", burnout_text_enabled);
    out.setString("group_dirs_by", groupDirsByKey(group_dirs_by));
    ojson::Array& list = out.putArray("args");
    for (const NameBuilderToken& token : args) {
        ojson::Object& item = list.addObject();
        item.setBoolean("enabled", token.enabled);
        item.setBoolean("brackets_disabled", token.brackets_disabled);
        if (!token.name.empty()) item.setString("name", base64::encodeString(token.name));
        if (!token.translation.empty()) item.setString("translation", base64::encodeString(token.translation));
        if (!token.custom.empty()) item.setString("custom", base64::encodeString(token.custom));
    }
}

bool NameBuilderRules::fromJson(const ojson::Object& in) {
    std::string type;
    if (!in.readString("type", type)) return false;
    context = nameBuilderContextFromKey(type);
    if (!in.readBoolean("burnout_text_enabled", burnout_text_enabled)) return false;
    std::string groupKey;
    if (in.readString("group_dirs_by", groupKey))
        if (Optional<GroupDirsBy> by = groupDirsByFromKey(groupKey)) group_dirs_by = *by;
    const ojson::Array* list = in.tryGetArray("args");
    if (!list) return false;
    for (const auto& element : list->payload()) {
        const ojson::Object* item = element ? element->asObject() : nullptr;
        if (!item) continue;
        NameBuilderToken token;
        std::string encodedName;
        if (!item->readBoolean("enabled", token.enabled) ||
            !item->readBoolean("brackets_disabled", token.brackets_disabled) || !item->readString("name", encodedName))
            continue;
        token.name = decodeBase64OrEmpty(encodedName);
        // A token of old presets that the vocabulary no longer has.
        if (token.name == "player_surname") continue;
        // A stored token replaces the default one of its name and moves behind the others.
        const auto known = std::find_if(args.begin(), args.end(),
                                        [&](const NameBuilderToken& t) { return t.name == token.name; });
        if (known != args.end()) {
            token.icon = std::move(known->icon);
            args.erase(known);
        }
        std::string encoded;
        if (item->readString("translation", encoded)) token.translation = decodeBase64OrEmpty(encoded);
        encoded.clear();
        if (item->readString("custom", encoded)) token.custom = decodeBase64OrEmpty(encoded);
        args.push_back(std::move(token));
    }
    return true;
}

void NameBuilderRules::saveState(Workspace& workspace) const {
    if (!context) return;
    ojson::Object state;
    toJson(state);
    workspace.objectStateSave(workspace::ObjectStateType::nameBuilder, nameBuilderContextKey(*context), "default",
                              state);
}

bool NameBuilderRules::loadState(Workspace& workspace, NameBuilderContext from) {
    ojson::Object state;
    if (!workspace.objectStateLoad(workspace::ObjectStateType::nameBuilder, nameBuilderContextKey(from), "default",
                                   state))
        return false;
    fromJson(state);
    return true;
}

std::string formatTokenValue(const NameBuilderToken& token, bool bracketsAllowed, std::string_view value) {
    if (bracketsAllowed && !token.brackets_disabled) return fmt::format("[{}] ", value);
    return fmt::format("{} ", value);
}

void appendSpecialTokenText(std::string& text, const NameBuilderToken& token, bool allowNewline, i64 runningNumber) {
    if (!token.custom.empty()) {
        text += fmt::format("{} ", token.custom);
    } else if (token.name == "__newline__") {
        if (allowNewline) text += '\n';
    } else if (token.name == "__video_index__") {
        text += fmt::format("{} ", runningNumber);
    }
}

std::string nameBuilderTimeRange(double startSeconds, double endSeconds) {
    return fmt::format("{} - {}", minutesSeconds(startSeconds), minutesSeconds(endSeconds));
}

std::string NameBuilderRules::compose(const NameBuilderEventTexts& event, bool allowNewline, i64 runningNumber) const {
    std::string text;
    for (const NameBuilderToken& token : args) {
        if (!token.enabled) continue;
        const std::string& name = token.name;
        if (name == "comment") {
            if (event.comment && !event.comment->empty()) text += formatTokenValue(token, true, *event.comment);
        } else if (name == "tag_name") {
            if (event.tagName) text += formatTokenValue(token, true, *event.tagName);
        } else if (name == "team_name") {
            if (event.teamName) text += formatTokenValue(token, false, *event.teamName);
        } else if (name == "time_range") {
            text += formatTokenValue(token, true, nameBuilderTimeRange(event.startSeconds, event.endSeconds));
        } else if (name == "media_name") {
            if (event.mediaName) text += formatTokenValue(token, true, *event.mediaName);
        } else if (name == "label_name") {
            for (const std::string& label : event.labelNames) text += formatTokenValue(token, false, label);
        } else if (name == "player_name") {
            for (const std::string& player : event.playerNames) text += formatTokenValue(token, false, player);
        } else {
            appendSpecialTokenText(text, token, allowNewline, runningNumber);
        }
    }
    return trimWhiteSpace(text);
}

void NameBuilderRules::applyGroupDirectory(const NameBuilderClipPlacement& placement) const {
    if (!placement.media || !placement.targetDirectory) return;
    if (group_dirs_by == GroupDirsBy::none || !placement.cache) {
        placement.media->setDirectory(placement.targetDirectory);
        return;
    }
    Optional<EntityId> entity;
    switch (group_dirs_by) {
        case GroupDirsBy::tags: entity = EntityId{placement.tag}; break;
        case GroupDirsBy::players:
            if (placement.player) entity = EntityId{*placement.player};
            break;
        case GroupDirsBy::teams:
            if (placement.team) entity = EntityId{*placement.team};
            break;
        case GroupDirsBy::labels:
            if (placement.label) entity = EntityId{*placement.label};
            break;
        case GroupDirsBy::none: break;
    }
    std::string name;
    if (entity)
        if (Optional<std::string> found = placement.cache->name(*entity)) name = *found;
    if (name.empty()) name = placement.cache->workspace().host().translate("UNSPECIFIED");
    // A media tree name, never a file-system path: it is matched and stored as it is.
    Shared<media::Directory> sub = placement.targetDirectory->findChildByName(name);
    if (!sub) {
        sub = placement.targetDirectory->addChild();
        sub->setName(name);
    }
    placement.media->setDirectory(sub);
}
