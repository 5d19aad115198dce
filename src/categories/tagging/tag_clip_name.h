#pragma once
// The name of a clip cut from a tagged event, and its burned-in text: the enabled tokens of the
// name builder's rules in order, each from the event, its tag, team, labels and players, the
// comment, the media's name and the clip's running number, trimmed at both ends.

#include <string>
#include <string_view>

#include "util/types.h"
#include "workspace/tagging_document/entity_store.h"

class EntityCache;
class Workspace;
struct NameBuilderRules;
namespace db {
class TaggingData;
}

namespace categories::tagging {

// Lists of names longer than this (in code points) are cut and end in "(...)".
inline constexpr std::size_t TagClipNameListLimit = 60;

// Where the names come from.
struct TagClipNameSources {
    Workspace& workspace;
    EntityCache& cache;
    const db::TaggingData& tagging;
};

// "" for a stale event. Missing entities leave their token out or shorten their list; a line
// break comes only when `newlinesAllowed`.
std::string buildTagClipName(const TagClipNameSources& sources, std::string_view mediaName,
                             const NameBuilderRules& rules, bool newlinesAllowed, tagging_data::EntityHandle event,
                             i64 videoIndex);

// The first `limit` code points followed by "(...)" when the text is longer; a UTF-8 sequence is
// never split.
std::string cutTagClipNameList(std::string text, std::size_t limit = TagClipNameListLimit);

}  // namespace categories::tagging
