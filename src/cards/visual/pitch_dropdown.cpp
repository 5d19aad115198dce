#include "cards/visual/pitch_dropdown.h"

#include "gui/layout/element_records.h"
#include "gui/menus/dropdown_list.h"

namespace visual {

const std::vector<PitchFileName>& builtInPitches() {
    static const std::vector<PitchFileName> pitches = {
        {"football_105_68.json", "Football 105 × 68", 105.0f, 68.0f},
        {"football_100_64.json", "Football 100 × 64", 100.0f, 64.0f},
        {"futsal_40_20.json", "Futsal 40 × 20", 40.0f, 20.0f},
        {"handball_40_20.json", "Handball 40 × 20", 40.0f, 20.0f},
        {"basketball_28_15.json", "Basketball 28 × 15", 28.0f, 15.0f},
        {"ice_hockey_60_30.json", "Ice hockey 60 × 30", 60.0f, 30.0f},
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
