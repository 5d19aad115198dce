#pragma once
// One choice of gui::RadioButtons, as layouts and code describe it.

#include <string>

namespace gui {

struct RadioOption {
    // Reported to the program.
    std::string name;
    // The label shown (literal; layouts translate it while loading).
    std::string text;
    // Literal; empty for none.
    std::string tooltip;
};

}  // namespace gui
