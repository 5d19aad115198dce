#include "gui/components/group_box_list.h"

#include <utility>

#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"

namespace gui {

void buildGroupBoxList(WatcherMaster& owner, GroupBoxListParams& params) {
    Widget& parent = *params.parent;
    if (params.clearFirst) parent.clearChildrenDeferred();

    Shared<Flow> list = makeChild<Flow>(parent);
    list->setSpacing(8.0f);
    list->setDirection(FlowDirection::Down);
    const bool reorderable = static_cast<bool>(params.onReorder);
    if (reorderable) {
        list->setReorderable(true);
        list->setOnReorder(owner, [onReorder = std::exchange(params.onReorder, nullptr)](u32 from, u32 to) mutable {
            onReorder(static_cast<int>(from), static_cast<int>(to));
        });
    }

    auto onRemove = std::make_shared<Func<void(size_t)>>(std::exchange(params.onRemove, nullptr));
    for (size_t i = 0; i < params.count; ++i) {
        Shared<Flow> row = makeChild<Flow>(*list);
        row->setDirection(FlowDirection::Right);
        Shared<GroupBox> box = makeChild<GroupBox>(*row, GroupBox::DefaultHeaderHeight);
        box->setFoldable(false);
        GroupBoxListHeader header = params.buildItem(i, *box);
        if (reorderable) box->setDraggable(true);
        if (*onRemove) box->addHeaderButton(owner, [onRemove, i] { (*onRemove)(i); }, "icons/x.webp", "text");
        box->setText(header.title);
        if (header.icon) box->setIcon(std::move(header.icon));
    }

    if (params.onAdd) {
        Shared<Button> add = makeChild<Button>(parent);
        add->setWidthFromParent(0.0f);
        add->setMarginTop(4.0f);
        add->setAccent(true);
        add->setIcon("icons/plus.webp", 0.6f);
        add->setTranslation("ADD");
        add->setOnClick(owner, std::exchange(params.onAdd, nullptr));
    }
}

}  // namespace gui
