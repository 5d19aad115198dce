#pragma once
// The pitches a tagging can be placed on: the built-in pitch files and the workspace's own
// pitches, each with the key the pitch chooser lists it under, and the way from a document's
// pitch reference to a pitch object and back.

#include <string>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/tagging_document/pitch_ref.h"

class Workspace;

namespace visual {

class Pitch;

struct PitchChoice {
    // "file:<file name>" or "id:<row id>".
    std::string key;
    std::string name;
    PitchRef ref;
};

// The chooser's key of the empty choice ("EMPTY": no pitch).
inline constexpr const char* EmptyPitchKey = "__empty__";

// The built-in pitches, then the workspace's ordered by name (none without a workspace, or when
// its table cannot be read).
std::vector<PitchChoice> pitchChoices(Workspace* workspace);
std::string pitchChoiceKey(const PitchRef& ref);
// A new pitch object for the reference; null for an unknown file, a missing row or no workspace.
Shared<Pitch> loadPitch(Workspace* workspace, const PitchRef& ref);
// Where the pitch came from; empty for a pitch made in memory.
PitchRef pitchRefOf(const Pitch& pitch);

}  // namespace visual
