#pragma once
// The workspace's own pitches (made in the pitch creator or from a template): the pitches
// table, one row per pitch with its name for listing and the rest as its JSON document. Row ids
// are never given again after a removal. Accessors run on the workspace's thread and raise
// SQLite::Exception.
//
//   Optional<i64> id;
//   workspace::pitchSave(ws, pitch, id);      // adds a row; id now holds its row id
//   workspace::pitchSave(ws, pitch, id);      // rewrites the same row

#include <string>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"

class Workspace;

namespace visual {
class Pitch;
}

struct PitchListEntry {
    i64 id = 0;
    std::string name;
};

namespace workspace {

// Every pitch ordered by name (byte order; equal names in no set order).
std::vector<PitchListEntry> pitchList(Workspace& workspace);
// False when no row has the id (both outputs untouched). Otherwise `data` holds exactly the
// stored document bytes and `name` the name, "<unnamed>" for an empty one.
bool pitchLoad(Workspace& workspace, i64 id, uniqdata<unsigned char>& data, std::string& name);
// Without an id adds a row and stores its id into `id`; with one rewrites that row (nothing
// happens when it was removed meanwhile). The document has no "type" or "version". Adding and
// filling the row are one transaction, so a failure leaves no half-written row.
void pitchSave(Workspace& workspace, const visual::Pitch& pitch, Optional<i64>& id);
// True when a row was deleted.
bool pitchRemove(Workspace& workspace, i64 id);

}  // namespace workspace
