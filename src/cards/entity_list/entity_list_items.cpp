// The item buttons of an entity list: one per shown slot in the container of the current view,
// kept in itemWidgets and rebuilt after refreshes, searches, filters and view changes.

#include <cstdlib>

#include "cards/entity_list/entity_list_payload.h"
#include "cards/entity_list/entity_list_private.h"
#include "gui/drag_drop.h"
#include "gui/easing.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/str/utf8_case.h"

namespace {

constexpr float BoxItemWidth = 220.0f;
constexpr float RichPictureSize = 38.0f;
constexpr float RichNameWidth = 300.0f;

// Box views shrink long names: 13 points up to 14 bytes, then 28 minus the length, at least 8.
u32 itemNamePointSize(int mode, std::size_t nameBytes) {
    if (mode != EntityList::ViewMode::box || nameBytes <= 14) return 13;
    const long size = 28 - static_cast<long>(nameBytes);
    return static_cast<u32>(std::max(8L, size));
}

bool isPlayerOrTeam(const EntityId& id) {
    const exporter3::EntityKind kind = entityIdKind(id);
    return kind == exporter3::EntityKind::Player || kind == exporter3::EntityKind::Team;
}

}  // namespace

bool EntityList::P::isHidden(const ItemSlot& slot) const {
    const EntityId& id = slot.record.id;
    if (!params.idFilter.empty() &&
        std::find(params.idFilter.begin(), params.idFilter.end(), id) == params.idFilter.end())
        return true;
    if (searchText.empty()) return false;
    if (!slot.record.name) return true;
    return !utf8::containsCaseless(*slot.record.name, searchText);
}

const EntityList::ItemSlot* EntityList::P::slotOf(EntityListItemKey key) const {
    if (key.slot >= itemRecords.size()) return nullptr;
    const ItemSlot& slot = itemRecords[key.slot];
    if (!slot.live || slot.generation != key.generation) return nullptr;
    return &slot;
}

Optional<EntityListItemKey> EntityList::P::findItem(const EntityId& id) const {
    Optional<EntityListItemKey> found;
    for (u32 i = 0; i < itemRecords.size(); ++i) {
        const ItemSlot& slot = itemRecords[i];
        if (slot.live && slot.record.id == id) found = EntityListItemKey{i, slot.generation};
    }
    return found;
}

void EntityList::P::clearView() {
    if (Shared<gui::Flow> rows = container.lock()) rows->clearChildrenDeferred();
    itemWidgets.clear();
    kitChips.clear();
    itemRecords.clear();
    liveCount = 0;
    generationCounter = 0;
}

void EntityList::P::dropStaleWidgets() {
    for (auto it = itemWidgets.begin(); it != itemWidgets.end();) {
        const ItemSlot* slot = slotOf(it->first);
        if (slot && !isHidden(*slot)) {
            ++it;
            continue;
        }
        if (it->second.button) it->second.button->removeFromParent();
        it = itemWidgets.erase(it);
    }
}

void EntityList::P::forEachShownSlot(const std::function<void(EntityListItemKey, const ItemSlot&)>& fn) const {
    for (u32 i = 0; i < itemRecords.size(); ++i) {
        const ItemSlot& slot = itemRecords[i];
        if (slot.live && !isHidden(slot)) fn(EntityListItemKey{i, slot.generation}, slot);
    }
}

void EntityList::P::styleSelection(gui::Button& button, const ItemRecord& record, bool selected) const {
    const Vec3f c = record.color.value_or(Vec3f{1.0f, 1.0f, 1.0f});
    button.setBackgroundColor({c.x, c.y, c.z, selected ? 0.5f : 0.05f});
    button.setBorderColor({c.x, c.y, c.z, selected ? 0.8f : 0.25f});
}

void EntityList::P::updateSelectionLook() {
    for (auto& [key, widget] : itemWidgets) {
        const ItemSlot* slot = slotOf(key);
        if (!slot || !widget.button) continue;
        const bool selected = isSelected(slot->record.id);
        styleSelection(*widget.button, slot->record, selected);
        if (widget.checkBox) widget.checkBox->setState(selected, false);
    }
}

EntityListItemWidget EntityList::P::buildItem(int mode, gui::Widget& parent, const ItemRecord& record, bool allowDrop,
                                              bool plain) {
    if (mode != ViewMode::list && mode != ViewMode::rich) mode = ViewMode::box;
    const Settings& config = settings();
    const EntityId id = record.id;
    EntityListItemWidget item;
    Shared<gui::Button> button = gui::makeChild<gui::Button>(parent);
    item.button = button;
    const float height = static_cast<float>(config.catalog_button_height);
    if (mode == ViewMode::box) {
        button->setDimensions({BoxItemWidth, height});
        button->setAlign(0);
    } else {
        button->setDimensions({0.0f, height});
        button->setWidthFromParent(0.0f);
    }

    // The border look; the drag image has no handlers and no selection colours.
    button->setBorderEnabled(true);
    button->setBorderWidth(2);
    const Vec3f color = record.color.value_or(Vec3f{1.0f, 1.0f, 1.0f});
    if (!plain) {
        styleSelection(*button, record, isSelected(id));
        button->setOnPress(watcher, [this, id](int mouseButton) { onRowPressed(id, mouseButton); });
        button->setOnRelease(watcher, [this, id](int mouseButton) { onRowReleased(id, mouseButton); });
        button->setOnDoubleClick(watcher, [this, id] { onRowDoubleClicked(id); });
    } else {
        button->setBackgroundColor({color.x, color.y, color.z, 0.05f});
        button->setBorderColor({color.x, color.y, color.z, 0.25f});
    }

    const float colorSum = color.x + color.y + color.z;
    // The rich view stacks the item's own row (name and details) over an extra row (a kit's
    // entries); the other views have the row alone.
    Shared<gui::Flow> column;
    Shared<gui::Flow> row;
    if (mode == ViewMode::rich) {
        column = gui::makeChild<gui::Flow>(*button);
        column->setDirection(gui::FlowDirection::Down);
        column->setWidthFromParent(0.0f);
        column->setSpacing(4.0f);
        column->setMarginTop(4.0f);
        row = gui::makeChild<gui::Flow>(*column);
    } else {
        row = gui::makeChild<gui::Flow>(*button);
        row->setAlignVert(gui::AlignVert::Center);
    }
    row->setDirection(gui::FlowDirection::Right);
    row->setInnerAlignVert(gui::AlignVert::Center);
    row->setSpacing(8.0f);
    row->setMarginLeft(8.0f);

    if (params.draggable) {
        Shared<gui::Image> handle = gui::makeChild<gui::Image>(*row);
        handle->setDimensions({24.0f, 24.0f});
        handle->setSource("gui/group_box_drag.webp");
        if (!plain) gui::setDragCursorOnHover(watcher, *button);
    }
    if (!plain) {
        if (params.onDrop && allowDrop) {
            gui::addDropTarget({button.get(),
                                entity_list::listDragType(),
                                {},
                                [this, id, alive = watcher.makeWatcher()](const ojson::Object& payload) {
                                    if (alive->isValid()) handleDrop(id, payload);
                                }});
        }
        if (params.multiSelect) {
            Shared<gui::CheckBox> box = gui::makeChild<gui::CheckBox>(*row, gui::CheckBoxVariant::Rectangle);
            box->setState(isSelected(id), false);
            box->setOnChange(watcher, [this, id](bool state) { onRowCheckBox(id, state); });
            item.checkBox = box;
        }
    }

    Shared<Texture> picture = pictureOf(id);
    const bool richPicture = mode == ViewMode::rich && isPlayerOrTeam(id);
    const float pictureSize = richPicture ? RichPictureSize : 0.7f * height;
    if (picture || !record.icon.empty()) {
        Shared<gui::Image> image = gui::makeChild<gui::Image>(*row);
        image->setDimensions({pictureSize, pictureSize});
        if (picture) {
            image->setTexture(picture);
        } else {
            image->setSource(record.icon);
        }
        image->setColorRgb(color);
    }

    if (record.name) {
        Shared<gui::Flow> nameRow = gui::makeChild<gui::Flow>(*row);
        nameRow->setDirection(gui::FlowDirection::Right);
        nameRow->setInnerAlignVert(gui::AlignVert::Center);
        nameRow->setSpacing(8.0f);
        if (mode == ViewMode::rich) {
            nameRow->setDimensions({RichNameWidth, height});
            nameRow->setFixedSize(true, false);
        }
        if (record.shortcutText) {
            Shared<gui::Text> badge = gui::makeChild<gui::Text>(*nameRow);
            badge->setFont("thick");
            badge->setBackgroundColor({color.x, color.y, color.z, 1.0f});
            badge->setBackgroundPadding({4.0f, 4.0f, 0.0f, 0.0f});
            badge->setBackgroundRadius(2);
            badge->setColor(colorSum <= 1.5f ? Vec3f{1.0f, 1.0f, 1.0f} : Vec3f{0.0f, 0.0f, 0.0f});
            badge->setText(*record.shortcutText);
        }
        Shared<gui::Text> name = gui::makeChild<gui::Text>(*nameRow);
        name->setFont("thick");
        name->setPtSize(itemNamePointSize(mode, record.name->size()));
        name->setText(*record.name);
    }

    if (mode == ViewMode::rich && column) {
        Shared<gui::Flow> extra = gui::makeChild<gui::Flow>(*column);
        extra->setDirection(gui::FlowDirection::Right);
        extra->setWidthFromParent(-8.0f);
        extra->setSpacing(4.0f);
        if (!plain) buildRichCell(id, *row, *extra);
        row->setDimensions({0.0f, height});
        button->setOnLayout([b = button.get(), columnWidget = column.get(), height] {
            b->dimensions.y = std::max(height, columnWidget->dimensions.y + 8.0f);
        });
    }
    if (params.decorateItem && !plain) params.decorateItem(id, *button);
    return item;
}

EntityListItemWidget& EntityList::P::itemWidget(EntityListItemKey key, const ItemRecord& record) {
    auto it = itemWidgets.find(key);
    if (it != itemWidgets.end()) return it->second;
    Shared<gui::Flow> rows = container.lock();
    EntityListItemWidget built = buildItem(viewMode, *rows, record, true, false);
    return itemWidgets.emplace(key, std::move(built)).first->second;
}

void EntityList::P::rebuildView() {
    dropStaleWidgets();
    Shared<gui::Flow> rows = container.lock();
    if (!rows) return;
    if (Shared<gui::Widget> placeholder = emptyPlaceholder.lock()) placeholder->removeFromParent();
    forEachShownSlot([this](EntityListItemKey key, const ItemSlot& slot) { itemWidget(key, slot.record); });
    if (!params.emptyPlaceholder || !itemWidgets.empty() || !searchText.empty()) return;

    Shared<gui::Flow> placeholder = gui::makeChild<gui::Flow>(*rows);
    emptyPlaceholder = placeholder;
    placeholder->setDirection(gui::FlowDirection::Down);
    placeholder->setSpacing(16.0f);
    placeholder->setInnerAlignHoriz(gui::AlignHoriz::Center);
    placeholder->setAlignHoriz(gui::AlignHoriz::Center);
    placeholder->setAlignVert(gui::AlignVert::Center);
    Shared<gui::Image> bump = gui::makeChild<gui::Image>(*placeholder);
    bump->setDimensions({128.0f, 128.0f});
    bump->setSource("icons/bump.webp");
    if (params.allowCreate) {
        Shared<gui::Button> add = gui::makeChild<gui::Button>(*placeholder);
        add->setTranslation("ADD");
        add->setIcon("icons/plus_white.webp", 0.6f);
        add->setDimensions({0.0f, 32.0f});
        add->setPtSize(18);
        add->setAccent(true);
        add->setAutoWidth(true);
        add->setOnClick(watcher, [this] { promptNewEntity(); });
    }
}

void EntityList::P::animateRows() {
    for (const auto& [key, oldPosition] : positionSnapshot) {
        auto it = itemWidgets.find(key);
        if (it == itemWidgets.end() || !it->second.button) continue;
        gui::Button* button = it->second.button.get();
        const float seconds = 0.15f + 0.003f * static_cast<float>(std::rand() % 100);
        button->scheduleTimer(gui::Easing::OutQuad, seconds, [button, from = oldPosition](float t) {
            const Vec2f now = button->cachedPosition - button->drawOffset;
            if (now.x == gui::Widget::NeverDrawn) return;
            button->setDrawOffset((from - now) * (1.0f - t));
        });
    }
    positionSnapshot.clear();
}
