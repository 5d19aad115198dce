// "flow": a row or column of its child elements, made before its attributes.

#include "gui/layout/element_groups.h"
#include "gui/layout/element_registry.h"
#include "gui/widgets/flow.h"

namespace gui {

namespace {

AttributeTable flowAttributes() {
    return {
        attribute<Flow>("direction", parseFlowDirection, [](Flow& f, FlowDirection v) { f.setDirection(v); }),
        attribute<Flow>("spacing", parseNumber, [](Flow& f, float v) { f.setSpacing(v); }),
        attribute<Flow>("align_horiz", parseHorizontalAlign, [](Flow& f, AlignHoriz v) { f.setAlignHoriz(v); }),
        attribute<Flow>("align_vert", parseVerticalAlign, [](Flow& f, AlignVert v) { f.setAlignVert(v); }),
        attribute<Flow>("inner_align_horiz", parseHorizontalAlign,
                        [](Flow& f, AlignHoriz v) { f.setInnerAlignHoriz(v); }),
        attribute<Flow>("inner_align_vert", parseVerticalAlign, [](Flow& f, AlignVert v) { f.setInnerAlignVert(v); }),
        attribute<Flow>("stretch_mode", parseFlowStretchMode, [](Flow& f, StretchMode v) { f.setStretchMode(v); }),
        attribute<Flow>("reposition_children", parseBool, [](Flow& f, bool v) { f.setRepositionChildren(v); }),
        // There is no way back from aligning directly: false leaves the flow as it is.
        attribute<Flow>("align_direct", parseBool,
                        [](Flow& f, bool v) {
                            if (v) f.setAlignDirect();
                        }),
        attribute<Flow>("translucent", parseBool, [](Flow& f, bool v) { f.setTranslucent(v); }),
    };
}

Shared<Widget> buildFlow(ElementBuilder& b) {
    Shared<Flow> flow = b.make<Flow>();
    b.createChildren(flow);
    b.applyAttributes(flow);
    // A flow places itself (alignment in its parent); a position written on it does not last.
    flow->setPosition({0.0f, 0.0f});
    return flow;
}

}  // namespace

void registerFlowElement(ElementRegistry& registry) { registry.add("flow", buildFlow, flowAttributes()); }

}  // namespace gui
