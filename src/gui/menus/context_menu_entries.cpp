// The entries of a context menu: rows, button rows, separators and titles.

#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/grid.h"
#include "gui/widgets/image.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/text.h"

namespace gui {

namespace {

constexpr float EntryIconScale = 0.7f;
constexpr float ButtonRowIconScale = 0.6f;
constexpr float ButtonRowSpacing = 4.0f;
constexpr float TitleIconSize = 20.0f;
constexpr Vec4f Transparent{1.0f, 1.0f, 1.0f, 0.0f};

Vec4f opaque(Vec3f color) { return {color.x, color.y, color.z, 1.0f}; }

}  // namespace

void ContextMenu::addButton(u32 id, std::string_view text, bool isTranslation, ItemStyle style) {
    entries_.push_back(Entry{.id = id, .height = style.height});
    Shared<Button> button = makeChild<Button>(*content_);
    entries_.back().button = button.get();

    button->setAccentKeepsIconColor(style.accentKeepsBackground);
    button->setIconAspect(1.0f);
    if (isTranslation)
        button->setTranslation(text);
    else
        button->setText(text);
    if (style.onHover && style.enabled) button->setOnHoverEnter(watchers_, std::move(style.onHover));
    button->setEnabled(style.enabled);
    if (style.icon) {
        button->setIconTexture(std::move(style.icon), EntryIconScale);
        button->setIconColor(opaque(style.iconColor));
    }
    button->setTextColor(opaque(style.textColor.value_or(textColor_)));
    button->setAlign(static_cast<i32>(AlignHoriz::Left));
    button->setBackgroundColor(Transparent);
    button->setAccent(isPreselected(id));
    button->setOnClick(watchers_, [this, id] { chooseEntry(id); });
    markDirty();
}

void ContextMenu::addIconButton(u32 id, std::string_view key, std::string_view iconPath,
                                std::string_view iconColorName) {
    ItemStyle style;
    Root* r = root.get();
    if (!iconPath.empty()) style.icon = layoutTexture(r, iconPath);
    if (!iconColorName.empty() && r) {
        const Vec4f color = r->getColor(iconColorName);
        style.iconColor = {color.x, color.y, color.z};
    }
    addButton(id, key, true, std::move(style));
}

void ContextMenu::addButtonRow(const ButtonRow& row) {
    Shared<Grid> grid = makeChild<Grid>(*content_);
    grid->setSpacing(ButtonRowSpacing);
    grid->setDimensions({0.0f, row.height});
    grid->setLayout(static_cast<u32>(row.items.size()), 1);
    grid->setMarginBottom(ButtonRowSpacing);

    bool first = true;
    for (const ButtonRowItem& item : row.items) {
        entries_.push_back(Entry{.id = item.id, .buttonRow = first ? grid.get() : nullptr});
        first = false;
        Shared<Button> button = makeChild<Button>(*grid);
        if (!item.tooltip.empty()) button->setTooltipText(item.tooltip, item.isTranslation);
        if (!item.text.empty()) {
            button->setAlign(static_cast<i32>(AlignHoriz::Left));
            if (item.isTranslation)
                button->setTranslation(item.text);
            else
                button->setText(item.text);
        }
        button->setEnabled(item.enabled);
        button->setIcon(item.iconPath, ButtonRowIconScale);
        button->setBorderEnabled(true);
        button->setBorderColor({1.0f, 1.0f, 1.0f, 0.2f});
        if (!item.colorName.empty()) button->setIconColorName(item.colorName);
        button->setBackgroundColor(Transparent);
        button->setOnClick(watchers_, [this, id = item.id] { chooseEntry(id); });
    }
    markDirty();
}

void ContextMenu::addSeparator() {
    Shared<Rectangle> line = makeChild<Rectangle>(*content_);
    line->setColor({1.0f, 1.0f, 1.0f, 0.15f});
    entries_.push_back(Entry{.separator = line.get()});
    markDirty();
}

void ContextMenu::addTitle(const Title& title) {
    Shared<Flow> row = makeChild<Flow>(*content_);
    titles_.push_back(row.get());
    row->setMarginTop(2.0f);
    row->setMarginBottom(2.0f);
    row->setDirection(FlowDirection::Right);
    row->setSpacing(8.0f);
    row->setInnerAlignVert(AlignVert::Center);

    Shared<Image> icon = makeChild<Image>(*row);
    icon->setDimensions({TitleIconSize, TitleIconSize});
    icon->setSource(title.iconPath);
    if (!title.iconColorName.empty()) icon->setColorByName(title.iconColorName);

    Shared<Text> text = makeChild<Text>(*row);
    if (title.isTranslation)
        text->setTranslation(title.text);
    else
        text->setText(title.text);
    if (!title.textColorName.empty()) text->setColor(title.textColorName);
    markDirty();
}

}  // namespace gui
