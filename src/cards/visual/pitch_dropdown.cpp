#include "cards/visual/pitch_dropdown.h"

#include "gui/layout/element_records.h"
#include "gui/menus/dropdown_list.h"

namespace visual {

const std::vector<PitchFileName>& builtInPitches() {
    static const std::vector<PitchFileName> pitches = {
        {"football_105_68.json", "Football 105 × 68"},   {"football_100_64.json", "Football 100 × 64"},
        {"futsal_40_20.json", "Futsal 40 × 20"},         {"handball_40_20.json", "Handball 40 × 20"},
        {"basketball_28_15.json", "Basketball 28 × 15"}, {"ice_hockey_60_30.json", "Ice hockey 60 × 30"},
    };
    return pitches;
}

void buildPitchDropdown(gui::DropdownList& dropdown, Workspace*, bool emptyEntry, std::string_view selectedFileName) {
    dropdown.clear();
    if (emptyEntry) dropdown.addItem("", "-", false, {});
    for (const PitchFileName& pitch : builtInPitches()) dropdown.addItem(pitch.fileName, pitch.displayName, false, {});
    dropdown.select(selectedFileName, false, true);
}

}  // namespace visual
