#pragma once
// What loading a pitch by id and the pitch chooser need of a workspace's pitches table. The
// workspace implements it; the pitch library sits below the workspace and never links it.

#include <string>
#include <vector>

#include "util/types.h"

namespace visual {

struct PitchStoreRow {
    i64 id = 0;
    std::string name;
};

class PitchStore {
public:
    virtual ~PitchStore() = default;

    // The rows (id, name) ordered by name.
    virtual std::vector<PitchStoreRow> pitchRows() = 0;
    // The stored JSON document of the row; false when there is no such row or it cannot be read.
    virtual bool pitchDocument(i64 id, std::string& bytes) = 0;
};

}  // namespace visual
