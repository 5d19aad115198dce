#include "gui/components/pickers.h"

#include <array>
#include <string>

#include "gui/widgets/button.h"
#include "gui/widgets/drag.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr std::array<std::array<std::string_view, 5>, 2> FontRows{{
    {"thick", "regular", "light", "monospace", "serif"},
    {"quicksand", "fjalla", "patrickhand", "anton", "nova"},
}};

constexpr std::array<std::string_view, 3> AlignIcons{"icons/align_left.webp", "icons/align_center.webp",
                                                     "icons/align_right.webp"};

}  // namespace

void createFontSelector(WatcherMaster& watchers, Flow& parent, FontPicked onFont) {
    parent.setSpacing(4.0f);
    parent.setDirection(FlowDirection::Down);
    auto shared = std::make_shared<FontPicked>(std::move(onFont));
    for (const auto& fonts : FontRows) {
        Shared<Grid> grid = makeChild<Grid>(parent);
        grid->setLayout(5, 1);
        grid->setWidthFromParent(0.0f);
        grid->setSpacing(4.0f);
        for (std::string_view font : fonts) addFontButton(watchers, shared, *grid, font);
    }
}

void addFontButton(WatcherMaster& watchers, const Shared<FontPicked>& onFont, Grid& grid, std::string_view fontName) {
    Shared<Button> button = makeChild<Button>(grid);
    button->setDimensions({36.0f, 32.0f});
    button->setFont(fontName);
    button->setPtSize(20);
    button->setText("Ab");
    button->setTooltipText(fontName, false);
    button->setOnClick(watchers, [onFont, name = std::string(fontName)] {
        if (*onFont) (*onFont)(name);
    });
}

void createAlignPicker(WatcherMaster& watchers, Flow& parent, Func<void(uint32_t align)> onAlign) {
    parent.setDirection(FlowDirection::Right);
    parent.setSpacing(4.0f);
    auto shared = std::make_shared<Func<void(uint32_t)>>(std::move(onAlign));
    for (uint32_t align = 0; align < AlignIcons.size(); ++align) {
        Shared<Button> button = makeChild<Button>(parent);
        button->setDimensions({24.0f, 24.0f});
        button->setIcon(AlignIcons[align], 0.6f);
        button->setOnClick(watchers, [shared, align] {
            if (*shared) (*shared)(align);
        });
    }
}

void addResetButton(Widget& parent, WatcherMaster& watchers, Func<void()> onReset) {
    Shared<Button> button = makeChild<Button>(parent);
    button->setDimensions({24.0f, 24.0f});
    button->setIcon("icons/reset_defaults.webp", 0.7f);
    button->setOnClick(watchers, std::move(onReset));
}

Shared<Drag> addDragWithReset(Widget& parent, WatcherMaster& watchers, std::string_view labelKey, float defaultValue) {
    Shared<Flow> block = makeChild<Flow>(parent);
    block->setMarginTop(4.0f);
    block->setSpacing(4.0f);
    block->setDirection(FlowDirection::Down);
    makeChild<Text>(*block)->setTranslation(labelKey);
    Shared<Flow> row = makeChild<Flow>(*block);
    row->setDirection(FlowDirection::Right);
    Shared<Drag> drag = makeChild<Drag>(*row);
    drag->setDimensions({0.0f, 24.0f});
    drag->setWidthFromParent(-24.0f);
    addResetButton(*row, watchers, [field = Weak<Drag>(drag), defaultValue] {
        if (Shared<Drag> d = field.lock()) d->setValue(defaultValue, true);
    });
    return drag;
}

}  // namespace gui
