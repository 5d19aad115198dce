#pragma once
// What changing or removing a tag or a label does to the tagging documents held open: the
// documents change in memory only and reach the taggings table through the saving of open
// taggings, so a removal never writes tagging rows itself.

#include <string>
#include <vector>

#include "util/uuid.h"

class Workspace;

namespace workspace {

// Raises the change counter of each open document that has an event of the tag, once each.
void markOpenTaggingsUsingTag(Workspace& workspace, const Uuid& tag);
// Opens every tagging of the workspace and drops the tag's events from each.
void removeTagFromTaggings(Workspace& workspace, const Uuid& tag);
// Opens every tagging of the workspace and takes the label off each event.
void removeLabelFromTaggings(Workspace& workspace, const Uuid& label);
// The media names of the taggings with a media that have an event of the tag, once per tagging.
std::vector<std::string> mediaNamesUsingTag(Workspace& workspace, const Uuid& tag);

}  // namespace workspace
