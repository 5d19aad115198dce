// The toolbar of an entity list (create, sort, view modes, search), the view mode switch and the
// search text.

#include "cards/entity_list/entity_list_private.h"
#include "gui/menus/context_menu.h"
#include "gui/popups/translated_text.h"
#include "gui/root.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/rectangle.h"
#include "gui/widgets/rectangle_selection.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/split.h"

namespace {

constexpr float ToolbarHeight = 36.0f;
constexpr float ToolbarButtonSize = 24.0f;
constexpr u32 SortMenuFirstId = 100;

const char* sortIconOf(SortMode mode) {
    return mode == SortMode::DateNewestToOldest || mode == SortMode::DateOldestToNewest ? "icons/calendar.webp"
                                                                                        : "icons/small/text.webp";
}

Shared<gui::Button> makeToolbarButton(gui::Widget& row, std::string_view icon, float scale) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(row);
    button->setDimensions({ToolbarButtonSize, ToolbarButtonSize});
    button->setIcon(icon, scale);
    return button;
}

}  // namespace

void EntityList::P::buildToolbar() {
    Shared<gui::Split> root = split.lock();
    gui::Widget& pane = *root->getFirst();

    Shared<gui::Flow> left = gui::makeChild<gui::Flow>(pane);
    left->setDirection(gui::FlowDirection::Right);
    left->setSpacing(4.0f);
    left->setInnerAlignVert(gui::AlignVert::Center);
    left->setMarginLeft(8.0f);
    left->setMarginTop(4.0f);
    left->setMarginBottom(4.0f);
    left->setMarginRight(4.0f);

    Shared<gui::Flow> right = gui::makeChild<gui::Flow>(pane);
    right->setDirection(gui::FlowDirection::Right);
    right->setSpacing(4.0f);
    right->setInnerAlignVert(gui::AlignVert::Center);
    right->setAlignHoriz(gui::AlignHoriz::Right);
    right->setMarginRight(8.0f);
    right->setMarginTop(4.0f);
    right->setMarginBottom(4.0f);

    const bool viewButtons = !params.fixedViewMode;
    if (params.allowCreate && params.kind) {
        Shared<gui::Button> create = makeToolbarButton(*left, "icons/plus_white.webp", 0.6f);
        create->setAccent(true);
        toolbar.createButton = create.get();
    }
    if (hasImportExportMenus()) {
        Shared<gui::Button> import = makeToolbarButton(*left, "icons/import.webp", 0.6f);
        import->setTooltipText("IMPORT");
        toolbar.importButton = import.get();
        Shared<gui::Button> exportButton = makeToolbarButton(*left, "icons/export.webp", 0.6f);
        exportButton->setTooltipText("EXPORT");
        toolbar.exportButton = exportButton.get();
    }

    Shared<gui::Button> sort = makeToolbarButton(*right, sortIconOf(sortMode), 0.6f);
    sort->setTooltipText("SORT_BY.TITLE");
    toolbar.sortButton = sort.get();
    if (viewButtons) {
        Shared<gui::Rectangle> separator = gui::makeChild<gui::Rectangle>(*right);
        separator->setDimensions({2.0f, 16.0f});
        separator->setMarginLeft(4.0f);
        separator->setMarginRight(4.0f);
        gui::Root* r = pane.root.get();
        separator->setColor(r ? r->getColor("text_semitransparent") : Vec4f{1.0f, 1.0f, 1.0f, 0.5f});
        toolbar.boxButton = makeToolbarButton(*right, "icons/grid.webp", 0.55f).get();
        toolbar.listButton = makeToolbarButton(*right, "icons/list.webp", 0.9f).get();
        toolbar.richButton = makeToolbarButton(*right, "icons/list_outline.webp", 0.9f).get();
    }

    Shared<gui::EditBox> search = gui::makeChild<gui::EditBox>(*left);
    search->setPlaceholder(gui::translatedText(*search, "SEARCH"));
    search->setDimensions({300.0f, 28.0f});
    search->setMarginLeft(4.0f);
    search->setMaxWidth(300.0f);
    search->setWidthFromParent(viewButtons ? -120.0f : 0.0f);
    toolbar.searchBox = search.get();
}

void EntityList::P::wireToolbar() {
    Shared<gui::Split> root = split.lock();
    Shared<gui::ScrollBox> scroll = gui::makeChild<gui::ScrollBox>(*root->getSecond());
    scroll->setWidthFromParent(0.0f);
    scroll->setHeightFromParent(0.0f);
    scrollBox = scroll;
    root->setSplitPos(ToolbarHeight);

    toolbar.searchBox->setOnChange(watcher, [this] { setSearchText(toolbar.searchBox->getText()); });
    toolbar.searchBox->setOnSubmit(watcher, [this] { onSearchSubmit(); });
    toolbar.sortButton->setOnClick(watcher, [this] { openSortMenu(); });
    if (toolbar.boxButton) toolbar.boxButton->setOnClick(watcher, [this] { setViewMode(ViewMode::box); });
    if (toolbar.listButton) toolbar.listButton->setOnClick(watcher, [this] { setViewMode(ViewMode::list); });
    if (toolbar.richButton) toolbar.richButton->setOnClick(watcher, [this] { setViewMode(ViewMode::rich); });
    if (params.kind && toolbar.createButton) toolbar.createButton->setOnClick(watcher, [this] { promptNewEntity(); });
    if (toolbar.importButton) toolbar.importButton->setOnClick(watcher, [this] { openImportMenu(); });
    if (toolbar.exportButton) toolbar.exportButton->setOnClick(watcher, [this] { openExportMenu(); });
}

void EntityList::P::openSortMenu() {
    gui::Button* anchor = toolbar.sortButton;
    if (!anchor) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(openMenu, *anchor, std::nullopt);
    menu->addButton(101, "SORT_BY.OLDEST_TO_NEWEST", true, {});
    menu->addButton(100, "SORT_BY.NEWEST_TO_OLDEST", true, {});
    menu->addButton(102, "A...Z", false, {});
    menu->addButton(103, "Z...A", false, {});
    menu->setOnSubmit(watcher, [this](u32 entryId) { onSortChoice(entryId); });
}

void EntityList::P::onSortChoice(u32 entryId) {
    if (entryId < SortMenuFirstId || entryId > SortMenuFirstId + 3) return;
    const SortMode mode = static_cast<SortMode>(entryId - SortMenuFirstId);
    if (toolbar.sortButton) toolbar.sortButton->setIcon(sortIconOf(mode), 0.6f);
    changeSortMode(mode);
}

void EntityList::P::setViewMode(int mode) {
    // The old container goes whole, later: a row's own callback may be what switched the view.
    if (Shared<gui::Flow> old = container.lock()) old->scheduleRemoval();
    container.reset();
    itemWidgets.clear();
    kitChips.clear();
    if (mode != viewMode) {
        viewMode = mode;
        if (params.onViewModeChanged) params.onViewModeChanged(mode);
    }
    gui::Button* viewButtons[] = {toolbar.boxButton, toolbar.listButton, toolbar.richButton};
    for (int i = 0; i < 3; ++i) {
        if (viewButtons[i]) viewButtons[i]->setAccent(i == viewMode);
    }
    Shared<gui::ScrollBox> scroll = scrollBox.lock();
    if (!scroll) return;

    const Settings& config = settings();
    Shared<gui::Flow> rows = gui::makeChild<gui::Flow>(*scroll);
    scroll->setContent(rows);
    container = rows;
    rows->setDirection(viewMode == ViewMode::box ? gui::FlowDirection::BoxRight : gui::FlowDirection::Down);
    rows->setWidthFromParent(0.0f);
    rows->setMargin(4.0f);
    rows->setSpacing(static_cast<float>(config.catalog_spacing) / 2.0f);
    if (params.multiSelect) {
        rows->setMarginLeft(16.0f);
        rows->setMarginRight(16.0f);
        rows->setSpacing(static_cast<float>(config.catalog_spacing));
        if (!rectangleSelection) {
            rectangleSelection = std::make_unique<gui::RectangleSelection>();
            gui::createRectangleSelection(*rectangleSelection, *scroll);
            rectangleSelection->onSelect.subscribe(watcher, [this](const Vec4f& rect, const bool&, const bool&) {
                selectInRectangle({rect.x, rect.y}, {rect.z, rect.w});
            });
        }
    }
    rebuildView();
}

void EntityList::P::setSearchText(std::string text) {
    if (text == searchText) return;
    positionSnapshot.clear();
    for (const auto& [key, widget] : itemWidgets) {
        if (widget.button) positionSnapshot.emplace(key, widget.button->cachedPosition - widget.button->drawOffset);
    }
    searchText = std::move(text);
    rebuildView();
    animateRows();
}

void EntityList::P::onSearchSubmit() {
    if (itemWidgets.size() != 1) return;
    const EntityListItemKey key = itemWidgets.begin()->first;
    const ItemSlot* slot = slotOf(key);
    if (!slot) return;
    const EntityId id = slot->record.id;
    selectClick(id, false);
    if (params.onActivate) params.onActivate(id);
}

void EntityList::P::focusSearch() {
    if (toolbar.searchBox && !toolbar.searchBox->hasFocus()) toolbar.searchBox->focus();
}
