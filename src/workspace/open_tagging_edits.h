#pragma once
// What changing or removing a tag or a label does to the tagging documents held open: the
// documents change in memory only and reach the taggings table through the saving of open
// taggings, so a removal never writes tagging rows itself.

#include "util/uuid.h"

class Workspace;

namespace workspace {

// Raises the change counter of each open document that has an event of the tag, once each.
void markOpenTaggingsUsingTag(Workspace& workspace, const Uuid& tag);
// Drops every event of the tag from the workspace's taggings.
void removeTagFromTaggings(Workspace& workspace, const Uuid& tag);
// Takes the label off every event of the workspace's taggings.
void removeLabelFromTaggings(Workspace& workspace, const Uuid& label);

}  // namespace workspace
