#pragma once
// The new-project wizard's project kinds and window size: what each kind asks of the user (a
// video or a name) and which create-step controls it shows.

#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"

namespace category {

struct WizardProjectType {
    i32 index = 0;
    // The key of its item in the layout's "dropdown_type".
    std::string id;
    // Translation key of the name proposed for it; empty when it takes a video instead.
    std::string defaultNameKey;
};

// The seven kinds, in dropdown order: four that take a video, then montage, player layout and
// tactical board, which take a name.
std::vector<WizardProjectType> wizardProjectTypes();

// Per axis min(top widget size - 180, limit), the limit 1100 wide and 800 high.
Vec2f wizardWindowSize(Vec2f topWidgetSize);

// Which create-step controls show for the selected type (none selected: neither).
struct WizardVisibility {
    bool nameRow = false;
    bool sourceButtons = false;
};
WizardVisibility wizardVisibility(const std::vector<WizardProjectType>& types, Optional<i32> selected);

}  // namespace category
