#pragma once
// Tagging documents (versions 2 and 3): one tagging in its older file form with the tags,
// players, labels and teams its events refer to. The entities are matched or inserted; a
// tagging that names them by the document's ids has its references rewritten through the id
// maps, one that names them by uuid keeps its uuids. The tagging is returned, not stored.
// Entities are stored only when the tagging reads: a refused document changes nothing.

#include "util/expected.h"
#include "workspace/tagging_document/tagging_data.h"

// The tagging, or "Unknown file", "Unsupported tagging version" or "Import error: " with the
// reading's text. Missing members, section failures and database errors raise (nothing stored).
Expected<db::TaggingData> importTaggingDocument(Workspace& workspace, const ojson::Object& root);
