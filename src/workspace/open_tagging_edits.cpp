#include "workspace/open_tagging_edits.h"

#include "workspace/workspace.h"

namespace workspace {

void markOpenTaggingsUsingTag(Workspace& workspace, const Uuid& tag) {
    (void)workspace;
    (void)tag;
}

void removeTagFromTaggings(Workspace& workspace, const Uuid& tag) {
    (void)workspace;
    (void)tag;
}

void removeLabelFromTaggings(Workspace& workspace, const Uuid& label) {
    (void)workspace;
    (void)label;
}

}  // namespace workspace
