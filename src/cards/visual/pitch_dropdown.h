#pragma once
// The pitch chooser of a dropdown. Stand-in until the pitches of the visual objects exist: it
// offers a fixed table of the built-in pitch files; a workspace's own pitches are not listed yet.

#include <string>
#include <string_view>
#include <vector>

#include "util/types.h"

class Workspace;

namespace gui {
class DropdownList;
}

namespace visual {

// The built-in pitch files, by file name, with their shown names.
struct PitchFileName {
    std::string_view fileName;
    std::string_view displayName;
    // Metres.
    float width = 105.0f;
    float height = 68.0f;
};
const std::vector<PitchFileName>& builtInPitches();

// Fills the dropdown: an empty entry first when asked, then one item per pitch, keyed by its
// file name; selects `selectedFileName` without notification.
void buildPitchDropdown(gui::DropdownList& dropdown, Workspace* workspace, bool emptyEntry,
                        std::string_view selectedFileName);

}  // namespace visual
