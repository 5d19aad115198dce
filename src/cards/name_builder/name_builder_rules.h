#pragma once
// The name builder's rule set: which tokens make up the name (and burned-in text) of a clip cut
// from a tagged event, in which order and with which brackets, whether the text is burned in, and
// whether new clips go into sub-directories named after the event's tag, player, team or label.
// Each context (tagging editor, actions) keeps its rule set as the workspace preset "default".

#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class EntityCache;
class Workspace;

namespace media {
class Directory;
class Media;
}  // namespace media
namespace ojson {
class Object;
}

// Stored by key, never by number.
enum class NameBuilderContext : u32 { taggingEditor = 0, actions = 1 };
enum class GroupDirsBy : u32 { none = 0, tags = 1, players = 2, teams = 3, labels = 4 };

std::string_view nameBuilderContextKey(NameBuilderContext context);
Optional<NameBuilderContext> nameBuilderContextFromKey(std::string_view key);
std::string_view groupDirsByKey(GroupDirsBy by);
Optional<GroupDirsBy> groupDirsByFromKey(std::string_view key);

struct NameBuilderToken {
    std::string name;
    std::string translation;
    // Never stored: a stored rule set takes the icons back from the default list.
    std::string icon;
    std::string custom;
    bool enabled = true;
    bool brackets_disabled = false;

    bool operator==(const NameBuilderToken&) const = default;
};

// The values one tagged event offers to a composition, already resolved to texts; an absent
// value adds nothing, not even a space.
struct NameBuilderEventTexts {
    Optional<std::string> comment;
    Optional<std::string> tagName;
    Optional<std::string> teamName;
    Optional<std::string> mediaName;
    std::vector<std::string> labelNames;
    std::vector<std::string> playerNames;
    double startSeconds = 0.0;
    double endSeconds = 0.0;
};

// What a user hands over to place one new clip.
struct NameBuilderClipPlacement {
    EntityCache* cache = nullptr;
    Shared<media::Directory> targetDirectory;
    Shared<media::Media> media;
    TagID tag{};
    Optional<PlayerID> player;
    Optional<TeamID> team;
    Optional<LabelID> label;
};

struct NameBuilderRules {
    Optional<NameBuilderContext> context;
    std::vector<NameBuilderToken> args;
    bool burnout_text_enabled = false;
    GroupDirsBy group_dirs_by = GroupDirsBy::none;

    // On an empty rule set: the context, the burn-in flag from the program's settings, the ten
    // tokens in the context's default order, then the stored preset over them. True when a preset
    // was found.
    bool initForTaggingEditor(Workspace& workspace);
    bool initForActions(Workspace& workspace);

    void toJson(ojson::Object& out) const;
    // Reads over the current rule set; false at the first missing required key (what was read
    // before it stays).
    bool fromJson(const ojson::Object& in);
    // Does nothing without a context.
    void saveState(Workspace& workspace) const;
    bool loadState(Workspace& workspace, NameBuilderContext from);

    void addToken(std::string_view name, std::string_view translation, std::string_view icon);

    // Sets the new clip's directory: the target itself, or its sub-directory named after the
    // grouping entity (created once, on first need).
    void applyGroupDirectory(const NameBuilderClipPlacement& placement) const;

    // The text of one event: the enabled tokens in order, trimmed at both ends.
    std::string compose(const NameBuilderEventTexts& event, bool allowNewline, i64 runningNumber) const;

private:
    void addDefaultTokens(bool commentBeforeTeam);
    bool initFor(Workspace& workspace, NameBuilderContext context);
};

// "[value] " when the caller allows brackets and the token does not refuse them, else "value ".
std::string formatTokenValue(const NameBuilderToken& token, bool bracketsAllowed, std::string_view value);
// The custom text, the line break or the running number of a token that is not a value token.
void appendSpecialTokenText(std::string& text, const NameBuilderToken& token, bool allowNewline, i64 runningNumber);
// "m:ss - m:ss" of a start and end in seconds; a negative time counts as 0.
std::string nameBuilderTimeRange(double startSeconds, double endSeconds);
