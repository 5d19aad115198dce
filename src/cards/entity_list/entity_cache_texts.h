#pragma once
// Display texts that the entity cache's stores and queries share.

#include <string>

class Workspace;
namespace db {
class TaggingData;
}

namespace entity_cache_texts {

// The name of the tagging's media when the media row exists and its name is not empty; else the
// tagging's own name.
std::string taggingText(Workspace& workspace, const db::TaggingData& tagging);

}  // namespace entity_cache_texts
