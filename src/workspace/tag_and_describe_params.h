#pragma once
// What the tag-and-describe window remembers per workspace: five lists of recently used entities
// (players, teams, tags, labels, comments, most recent first), the kit chosen as a filter and the
// player filter's state, stored as one JSON row of the info table; and the players marked in the
// window's player list, which last only while the workspace is open.

#include <set>
#include <string>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

class Workspace;

namespace ojson {
class Object;
}

// One remembered entity: its row id and its name (a comment's text) when it was used.
struct RecentEntry {
    i64 id = 0;
    std::string text;

    friend bool operator==(const RecentEntry&, const RecentEntry&) = default;
};

// Most recently used first.
using RecentList = std::vector<RecentEntry>;

inline constexpr std::size_t RecentListCap = 20;
inline constexpr std::size_t RecentTeamsCap = 2;

// The name of the info row that holds the stored fields.
inline constexpr const char* TagAndDescribeParamsInfoName = "tag_and_describe_window_params";

// Moves {id, text} to the front: entries with the same id or the same bytes of text go first, and
// entries after the first `cap` are dropped. True when nothing was removed (the entity is new).
bool rememberRecent(RecentList& list, i64 id, const std::string& text, std::size_t cap);

struct TagAndDescribeWindowParams {
    RecentList ru_players;
    RecentList ru_teams;
    RecentList ru_tags;
    RecentList ru_labels;
    RecentList ru_comments;
    Optional<i64> filter_kit_id;
    bool filter_players = false;
    // Never stored: the marks end with the workspace.
    std::set<i64> marked_players;

    // Writes the stored fields into a fresh object.
    void toJson(ojson::Object& object) const;
    // Reads what the object carries, skipping whatever is malformed; absent keys keep their
    // values and the marked players are never touched. Always true.
    bool fromJson(const ojson::Object& object);
};

// Applies the stored row to the workspace's record; a missing or unreadable row changes nothing.
void loadTagAndDescribeWindowParams(Workspace& workspace);
// Writes the record's stored fields to the row. Never raises: it runs while a window is torn
// down, so a failed write is logged and the window goes all the same.
void saveTagAndDescribeWindowParams(Workspace& workspace) noexcept;
