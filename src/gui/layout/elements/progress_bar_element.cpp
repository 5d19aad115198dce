// "progress_bar": child elements are not created.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/progress_bar.h"

namespace gui {

namespace {

AttributeTable progressBarAttributes() {
    return {
        attribute<ProgressBar>("value", parseNumber, [](ProgressBar& p, float v) { p.setValue(v); }),
        attribute<ProgressBar>("color", parseColorRgb, [](ProgressBar& p, Vec3f v) { p.setColor(v); }),
        attribute<ProgressBar>("vertical", parseBool, [](ProgressBar& p, bool v) { p.setVertical(v); }),
        attribute<ProgressBar>("border_enabled", parseBool, [](ProgressBar& p, bool v) { p.setBorderEnabled(v); }),
    };
}

}  // namespace

void registerProgressBarElement(ElementRegistry& registry) {
    registry.add("progress_bar", buildLeafElement<ProgressBar>, progressBarAttributes());
}

}  // namespace gui
