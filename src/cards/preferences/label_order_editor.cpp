// The label order editor of the preferences' tagging tab: the workspace's ordered labels, each
// with an icon, added as a predefined label or any label of the workspace, removed and
// reordered. Every change is written to the workspace at once.

#include <memory>

#include "cards/entity_list/select_entity_popup.h"
#include "cards/preferences/card_preferences_private.h"
#include "gui/components/item_list.h"
#include "gui/layout/layout_textures.h"
#include "gui/menus/context_menu.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "workspace/workspace.h"

namespace {

constexpr u32 PredefinedLabelChoice = 1;
constexpr u32 CustomLabelChoice = 2;
constexpr u32 FirstIconChoice = 100;
constexpr float IconMenuRowHeight = 28.0f;

}  // namespace

void moveLabelOrderEntry(std::vector<LabelOrderEntry>& order, int from, int to) {
    const int count = static_cast<int>(order.size());
    if (from < 0 || to < 0 || from >= count || to >= count) return;
    for (int i = from; i < to; ++i) std::swap(order[i], order[i + 1]);
    for (int i = from; i > to; --i) std::swap(order[i], order[i - 1]);
}

void CardPreferences::P::buildLabelOrderList(const Shared<gui::Flow>& container) {
    if (!workspace) return;
    auto order = std::make_shared<std::vector<LabelOrderEntry>>(workspace::labelOrder(*workspace));
    gui::Root* root = container->root.get();

    gui::ItemListParams params;
    params.list = container.get();
    params.count = order->size();
    params.getItem = [this, order, root](size_t index, Shared<gui::Button>&) {
        gui::ItemListEntry item;
        db::LabelData label;
        if (workspace::labelGetByUuid(*workspace, (*order)[index].label, label)) item.text = label.name;
        item.icon = gui::layoutTexture(root, labelIconPath((*order)[index].icon));
        return item;
    };
    params.rowHeight = 24.0f;
    params.iconScale = 0.7f;
    params.direction = 0;
    params.showNoResults = true;
    params.clearFirst = true;
    Weak<gui::Flow> weak = container;
    params.onRemove = [this, order, weak](size_t index) {
        if (index >= order->size()) return;
        order->erase(order->begin() + static_cast<std::ptrdiff_t>(index));
        workspace::labelOrderSave(*workspace, *order);
        if (Shared<gui::Flow> alive = weak.lock()) buildLabelOrderList(alive);
    };
    params.onReorder = [this, order](int from, int to) {
        // The list already shows the new order: only the workspace's copy changes.
        moveLabelOrderEntry(*order, from, to);
        workspace::labelOrderSave(*workspace, *order);
    };
    params.onAdd = [this, weak] {
        Shared<gui::Flow> alive = weak.lock();
        if (!alive) return;
        Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, *alive, std::nullopt);
        menu->addIconButton(PredefinedLabelChoice, "PREFERENCES.PREDEFINED_LABEL", "icons/score_smile_fill.webp", {});
        menu->addIconButton(CustomLabelChoice, "PREFERENCES.CUSTOM_LABEL", "icons/label.webp", {});
        menu->setOnSubmit(watcherMaster, [this, weak](u32 id) {
            Shared<gui::Flow> still = weak.lock();
            if (!still) return;
            if (id == PredefinedLabelChoice)
                chooseLabelOrderEntry(still, false);
            else if (id == CustomLabelChoice)
                chooseLabelOrderEntry(still, true);
        });
    };
    gui::buildItemList(watcherMaster, params);
}

void CardPreferences::P::chooseLabelOrderEntry(const Shared<gui::Flow>& container, bool custom) {
    Weak<gui::Flow> weak = container;
    if (!custom) {
        showLabelIconMenu([this, weak](LabelIcon icon) {
            if (Shared<gui::Flow> alive = weak.lock())
                addLabelOrderEntry(alive, {workspace::labelEnsureForIcon(*workspace, icon), icon});
        });
        return;
    }
    selectLabelPopup.reset();
    EntitySelectParams params{workspace, exporter3::EntityKind::Label, true};
    params.onPick = [this, weak](const EntityId& picked) {
        if (picked.index() != entity_id_index::Label) return;
        auto uuid = workspace::labelUuidFromId(*workspace, std::get<entity_id_index::Label>(picked));
        if (!uuid) return;
        showLabelIconMenu([this, weak, label = *uuid](LabelIcon icon) {
            if (Shared<gui::Flow> alive = weak.lock()) addLabelOrderEntry(alive, {label, icon});
        });
    };
    selectLabelPopup = std::make_unique<SelectEntityPopup>(*container, std::move(params));
    Shared<Watcher> alive = watcherMaster.makeWatcher();
    selectLabelPopup->onDone = [this, alive] {
        if (alive->isValid()) selectLabelPopup.reset();
    };
}

void CardPreferences::P::showLabelIconMenu(Func<void(LabelIcon)> callback) {
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(contextMenu, *flowContents, std::nullopt);
    gui::Root* root = flowContents->root.get();
    forEachLabelIcon([&](LabelIcon icon) {
        gui::ContextMenu::ItemStyle style;
        style.icon = gui::layoutTexture(root, labelIconPath(icon));
        style.height = IconMenuRowHeight;
        menu->addButton(FirstIconChoice + static_cast<u32>(icon), labelIconDisplayName(icon), false, std::move(style));
    });
    menu->setOnSubmit(watcherMaster, [callback = std::move(callback)](u32 id) mutable {
        if (id >= FirstIconChoice) callback(static_cast<LabelIcon>(id - FirstIconChoice));
    });
}

void CardPreferences::P::addLabelOrderEntry(const Shared<gui::Flow>& container, LabelOrderEntry entry) {
    std::vector<LabelOrderEntry> order = workspace::labelOrder(*workspace);
    for (const LabelOrderEntry& listed : order)
        if (listed.label == entry.label) return;
    order.push_back(entry);
    workspace::labelOrderSave(*workspace, order);
    buildLabelOrderList(container);
}
