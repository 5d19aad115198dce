#include "gui/components/item_list.h"

#include <utility>

#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr std::string_view DragHandleTexture = "gui/group_box_drag.webp";

// The callables every row calls, shared so that they live as long as any row does.
struct RowHandlers {
    Func<void(size_t, int)> onClick;
    Func<bool(size_t, bool)> onCheck;
    Func<void(size_t)> onRemove;
    bool reorderable = false;
};

FlowDirection toFlowDirection(i32 direction) {
    switch (direction) {
        case 1: return FlowDirection::Right;
        case 2: return FlowDirection::BoxRight;
        default: return FlowDirection::Down;
    }
}

void addDragHandle(Button& button, float rowHeight) {
    Shared<Flow> handle = makeChild<Flow>(button);
    handle->setAlignHoriz(AlignHoriz::Right);
    handle->setAlignDirect();
    handle->setAlignVert(AlignVert::Center);
    handle->setInnerAlignVert(AlignVert::Center);
    handle->setMarginRight(8.0f);
    Shared<Image> image = makeChild<Image>(*handle);
    image->setSource(DragHandleTexture);
    image->setDimensions({rowHeight, rowHeight});
}

void styleItemButton(Button& button, const ItemListParams& params, const ItemListEntry& entry) {
    button.setBorderEnabled(true);
    button.setBorderRadius(0);
    button.setDimensions({params.width.value_or(0.0f), params.rowHeight});
    button.setBackgroundColor({1.0f, 1.0f, 1.0f, 0.0f});
    button.setAlign(static_cast<i32>(AlignHoriz::Left));
    if (!params.width) {
        if (params.direction == 0)
            button.setWidthFromParent(0.0f);
        else
            button.setAutoWidth(true);
    }
    if (params.ptSize) button.setPtSize(static_cast<u32>(*params.ptSize));
    button.setText(entry.text);
    // getItem may have given the button an icon of its own, which wins.
    if (entry.icon && !button.hasIcon()) {
        button.setIconTexture(entry.icon, params.iconScale);
        button.setIconColorRgb(entry.iconColor);
        if (entry.fullIcon)
            button.setIconScale(1.0f);
        else
            button.setIconAspect(1.0f);
    }
}

}  // namespace

void buildItemList(WatcherMaster& owner, ItemListParams& params) {
    Flow& list = *params.list;
    if (params.clearFirst) list.clearChildrenDeferred();
    list.setInnerAlignHoriz(AlignHoriz::Left);
    list.setInnerAlignVert(AlignVert::Top);
    list.setAlignHoriz(AlignHoriz::Left);
    list.setAlignVert(AlignVert::Top);
    list.setDirection(toFlowDirection(params.direction));

    Shared<Flow> rows = makeChild<Flow>(list);
    rows->setDirection(toFlowDirection(params.direction));
    rows->setInnerAlignVert(AlignVert::Top);
    const bool reorderable = static_cast<bool>(params.onReorder);
    if (reorderable) {
        rows->setReorderable(true);
        rows->setOnReorder(owner, [onReorder = std::move(params.onReorder)](u32 from, u32 to) mutable {
            onReorder(static_cast<int>(from), static_cast<int>(to));
        });
        params.onReorder = nullptr;
    }

    auto handlers = std::make_shared<RowHandlers>();
    handlers->onClick = std::exchange(params.onClick, nullptr);
    handlers->onCheck = std::exchange(params.onCheck, nullptr);
    handlers->onRemove = std::exchange(params.onRemove, nullptr);
    handlers->reorderable = reorderable;

    for (size_t i = 0; i < params.count; ++i) {
        Shared<Flow> row = makeChild<Flow>(*rows);
        row->setDirection(FlowDirection::Right);

        Shared<CheckBox> checkBox;
        if (handlers->onCheck) {
            checkBox = makeChild<CheckBox>(*row, CheckBoxVariant::Rectangle);
            checkBox->setDimensions({params.rowHeight, params.rowHeight});
        }
        if (handlers->onRemove) {
            Shared<Button> remove = makeChild<Button>(*row);
            remove->setDimensions({params.rowHeight, params.rowHeight});
            remove->setBackgroundRadius(0);
            remove->setIcon("icons/x.webp", 0.5f);
            remove->setOnClick(owner, [handlers, i] { handlers->onRemove(i); });
        }
        if (params.decorateRow) params.decorateRow(i, *row);

        Shared<Button> button = makeChild<Button>(*row);
        const ItemListEntry entry = params.getItem(i, button);
        if (checkBox && entry.checked) checkBox->setState(true, false);
        if (reorderable) addDragHandle(*button, params.rowHeight);
        styleItemButton(*button, params, entry);

        const Weak<CheckBox> weakBox = checkBox;
        if (checkBox) {
            checkBox->setOnChange(owner, [handlers, i, weakBox](bool state) {
                const bool shown = handlers->onCheck(i, state);
                if (Shared<CheckBox> box = weakBox.lock()) box->setState(shown, false);
            });
        }
        button->setOnClickArg(owner, [handlers, i, weakBox](int mouseButton) {
            if (handlers->onClick) handlers->onClick(i, mouseButton);
            // A click on the text works the check box too, except where a press starts a drag.
            if (handlers->reorderable) return;
            if (Shared<CheckBox> box = weakBox.lock()) box->toggle();
        });
    }

    if (params.showNoResults && params.count == 0) {
        Shared<Text> text = makeChild<Text>(list);
        text->setTranslation("NO_RESULTS_FOUND");
        text->setMarginTop(4.0f);
        text->setMarginLeft(8.0f);
    }
    if (params.onAdd) {
        Shared<Button> add = makeChild<Button>(list);
        add->setWidthFromParent(0.0f);
        add->setMarginTop(4.0f);
        add->setAccent(true);
        add->setIcon("icons/plus.webp", 0.6f);
        add->setTranslation("ADD");
        add->setOnClick(owner, std::exchange(params.onAdd, nullptr));
    }
    if (params.hideWhenEmpty) list.setVisible(params.count != 0);
}

}  // namespace gui
