// "grid": cells in rows and columns, its child elements made before its attributes.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/grid.h"

namespace gui {

namespace {

// A count of 0 would leave the grid without columns (rows) to put its cells in; one past the
// maximum would make every layout pass walk that many tracks. Refused counts are invalid values.
bool isUsableCount(u32 count) { return count > 0 && count <= Grid::MaxLayoutCount; }

AttributeTable gridAttributes() {
    return {
        attribute<Grid>("layout", parseUnsignedPair,
                        [](Grid& g, GenericVec::Vec2<u32> shape) {
                            if (!isUsableCount(shape.x) || !isUsableCount(shape.y)) return false;
                            g.setLayout(shape.x, shape.y);
                            return true;
                        }),
        attribute<Grid>("rows", parseUnsigned,
                        [](Grid& g, u32 v) {
                            if (!isUsableCount(v)) return false;
                            g.setRows(v);
                            return true;
                        }),
        attribute<Grid>("columns", parseUnsigned,
                        [](Grid& g, u32 v) {
                            if (!isUsableCount(v)) return false;
                            g.setColumns(v);
                            return true;
                        }),
        attribute<Grid>("row_heights", parseSizeList,
                        [](Grid& g, std::vector<SizeEntry> v) { g.setRowHeights(std::move(v)); }),
        attribute<Grid>("column_widths", parseSizeList,
                        [](Grid& g, std::vector<SizeEntry> v) { g.setColumnWidths(std::move(v)); }),
        attribute<Grid>("spacing", parseNumber, [](Grid& g, float v) { g.setSpacing(v); }),
    };
}

}  // namespace

void registerGridElement(ElementRegistry& registry) {
    registry.add("grid", buildContainerElement<Grid>, gridAttributes());
}

}  // namespace gui
