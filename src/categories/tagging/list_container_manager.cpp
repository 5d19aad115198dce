#include "categories/tagging/list_container_manager.h"

#include <map>

#include "categories/tagging/list_container_placeholder.h"
#include "categories/tagging/tagging_editor.h"
#include "categories/tagging/tagging_location_panel_host.h"
#include "gui/dialogs/popup_edit_box.h"
#include "gui/widgets/buffered.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/split.h"
#include "util/json/object.h"

namespace categories::tagging {

namespace {

constexpr float SlotButtonSize = 24.0f;
constexpr float SlotButtonIconScale = 0.6f;

Shared<gui::Split> addHalfSplit(gui::Widget& parent, bool horizontal) {
    Shared<gui::Split> split = gui::makeChild<gui::Split>(parent, gui::SplitMode::Manual);
    if (horizontal)
        split->setHorizontal();
    else
        split->setVertical();
    split->setWidthFromParent(0.0f);
    split->setHeightFromParent(0.0f);
    split->setSplitPosPercent(0.5f);
    split->setResizable(true);
    return split;
}

gui::Button* addSlotButton(gui::Flow& row, std::string_view icon) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(row);
    button->setDimensions({SlotButtonSize, SlotButtonSize});
    button->setBackgroundColorName("text_transparent");
    button->setIcon(icon, SlotButtonIconScale);
    return button.get();
}

}  // namespace

ListContainerManager::ListContainerManager(TaggingEditorPimpl& editor)
    : editor_(editor), locationHost_(std::make_unique<TaggingLocationPanelHost>(editor)) {}

ListContainerManager::~ListContainerManager() {
    watchers_.cancelAll();
    saveDefaultDocument();
    closeAllWindows();
    for (Entry& entry : containers_)
        if (entry.alive) entry.container->release();
    bindings_.clear();
    slots_.clear();
    containers_.clear();
}

u32 ListContainerManager::slotCount(ListContainerLayout layout) {
    switch (layout) {
        case ListContainerLayout::single: return 1;
        case ListContainerLayout::dual:
        case ListContainerLayout::dualVert: return 2;
        case ListContainerLayout::quad: return 4;
    }
    return 1;
}

void ListContainerManager::init(const Weak<gui::Widget>& parent) {
    parent_ = parent;
    layout_ = ListContainerLayout::single;
    rebuild();
    loadDefaultDocument();
}

void ListContainerManager::setLayout(ListContainerLayout layout) {
    layout_ = layout;
    rebuild();
}

void ListContainerManager::increaseLayout() {
    if (layout_ == ListContainerLayout::quad) return;
    setLayout(static_cast<ListContainerLayout>(static_cast<u32>(layout_) + 1));
}

void ListContainerManager::decreaseLayout() {
    if (layout_ == ListContainerLayout::single) return;
    setLayout(static_cast<ListContainerLayout>(static_cast<u32>(layout_) - 1));
}

bool ListContainerManager::isValid(const ListContainerHandle& handle) const {
    return handle.index < containers_.size() && containers_[handle.index].alive &&
           containers_[handle.index].generation == handle.generation;
}

ListContainer* ListContainerManager::container(const ListContainerHandle& handle) const {
    return isValid(handle) ? containers_[handle.index].container.get() : nullptr;
}

ListContainer* ListContainerManager::slotContainer(u32 slot) const {
    const auto it = bindings_.find(slot);
    return it == bindings_.end() ? nullptr : container(it->second.handle);
}

Optional<ListContainerHandle> ListContainerManager::slotHandle(u32 slot) const {
    const auto it = bindings_.find(slot);
    if (it == bindings_.end()) return {};
    return it->second.handle;
}

ListContainerHandle ListContainerManager::insertContainer(uniqptr<ListContainer> container) {
    const u64 generation = ++generationCounter_;
    u32 index = 0;
    while (index < containers_.size() && containers_[index].alive) ++index;
    if (index == containers_.size()) containers_.emplace_back();
    containers_[index] = {std::move(container), generation, true};
    ++aliveCount_;
    return {index, generation};
}

void ListContainerManager::freeEntry(u32 index) {
    containers_[index].container.reset();
    containers_[index].alive = false;
    while (!containers_.empty() && !containers_.back().alive) containers_.pop_back();
    --aliveCount_;
}

void ListContainerManager::buildSlotFrame(const Shared<gui::Widget>& area, bool withPlusMinus) {
    Slot slot;
    slot.area = area;
    Shared<gui::Split> frame = gui::makeChild<gui::Split>(*area, gui::SplitMode::Manual);
    frame->setVertical();
    frame->setWidthFromParent(0.0f);
    frame->setHeightFromParent(0.0f);
    frame->setFromEnd(true);
    frame->setSplitPos(-SlotButtonSize);
    Shared<gui::Widget> content = frame->getFirst();
    Shared<gui::Widget> buttons = frame->getSecond();
    content->setBackgroundColorByName("background_dark");
    buttons->setBackgroundColorByName("background_black");
    slot.content = content;
    Shared<gui::Flow> row = gui::makeChild<gui::Flow>(*buttons);
    row->setDirection(gui::FlowDirection::Right);
    row->setAlignHoriz(gui::AlignHoriz::Right);
    row->setWidthFromParent(0.0f);
    row->setHeightFromParent(0.0f);
    if (withPlusMinus) {
        slot.plus = addSlotButton(*row, "icons/plus_white.webp");
        slot.minus = addSlotButton(*row, "icons/minus.webp");
    }
    slot.close = addSlotButton(*row, "icons/x.webp");
    slots_.push_back(slot);
}

void ListContainerManager::buildFrames(gui::Widget& parent) {
    switch (layout_) {
        case ListContainerLayout::single: buildSlotFrame(parent.shared_from_this(), true); break;
        case ListContainerLayout::dual:
        case ListContainerLayout::dualVert: {
            Shared<gui::Split> split = addHalfSplit(parent, layout_ == ListContainerLayout::dual);
            buildSlotFrame(split->getFirst(), false);
            buildSlotFrame(split->getSecond(), true);
            break;
        }
        case ListContainerLayout::quad: {
            Shared<gui::Split> rows = addHalfSplit(parent, false);
            Shared<gui::Split> top = addHalfSplit(*rows->getFirst(), true);
            Shared<gui::Split> bottom = addHalfSplit(*rows->getSecond(), true);
            buildSlotFrame(top->getFirst(), false);
            buildSlotFrame(top->getSecond(), false);
            buildSlotFrame(bottom->getFirst(), false);
            buildSlotFrame(bottom->getSecond(), true);
            break;
        }
    }
}

void ListContainerManager::rebuild() {
    Shared<gui::Widget> parent = parent_.lock();
    if (!parent) return;
    ++rebuildCount_;
    // The carried view states live for this one rebuild.
    std::map<u32, ojson::Object> carried;
    for (auto& [slot, binding] : bindings_) {
        if (ListContainer* panel = container(binding.handle)) {
            panel->saveState(carried[slot]);
            panel->release();
        }
        if (Shared<gui::Widget> content = binding.content.lock()) content->clearChildren();
        binding.content.reset();
    }
    parent->clearChildren();
    slots_.clear();
    buildFrames(*parent);

    for (u32 i = 0; i < slots_.size(); ++i) {
        Shared<gui::Widget> content = slots_[i].content.lock();
        const auto it = bindings_.find(i);
        if (it != bindings_.end()) {
            it->second.content = content;
            ListContainer* panel = container(it->second.handle);
            if (panel && content) {
                const ojson::Object& state = carried[i];
                panel->loadState(state);
                panel->setParent(content.get());
                panel->build(*content);
                panel->loadViewState(state);
            }
            setCloseEnabled(i, true);
        } else if (content) {
            showChooser(i);
        }
    }
    WatcherMaster& owner = editor_.watcherMaster();
    for (u32 i = 0; i < slots_.size(); ++i) {
        if (slots_[i].content.expired()) continue;
        if (slots_[i].plus) slots_[i].plus->setOnClick(owner, [this] { increaseLayout(); });
        if (slots_[i].minus) slots_[i].minus->setOnClick(owner, [this] { decreaseLayout(); });
        slots_[i].close->setOnClick(owner, [this, i] { closeSlot(i); });
    }
}

void ListContainerManager::showChooser(u32 slot) {
    Shared<gui::Widget> content = slots_[slot].content.lock();
    if (content) {
        buildListContainerPlaceholder(*content, editor_.watcherMaster(),
                                      [this, slot](ListContainerType type) { setSlotKind(type, slot); });
    }
    setCloseEnabled(slot, false);
}

void ListContainerManager::setCloseEnabled(u32 slot, bool enabled) {
    if (slot < slots_.size() && slots_[slot].close) slots_[slot].close->setEnabled(enabled);
}

ListContainer* ListContainerManager::setSlotKind(ListContainerType type, u32 slot, const ojson::Object* state) {
    removeSlotContainer(slot);
    Shared<gui::Widget> content = slot < slots_.size() ? slots_[slot].content.lock() : nullptr;
    if (!content) return nullptr;
    uniqptr<ListContainer> panel = ListContainer::create(type, this);
    if (!panel) return nullptr;
    setCloseEnabled(slot, true);
    content->clearChildren();
    if (state) panel->loadState(*state);
    panel->setParent(content.get());
    try {
        panel->build(*content);
    } catch (...) {
        // Nothing half-built stays behind in the slot.
        panel->release();
        panel.reset();
        content->clearChildren();
        setCloseEnabled(slot, false);
        throw;
    }
    if (state) panel->loadViewState(*state);
    ListContainer* made = panel.get();
    bindings_[slot] = {insertContainer(std::move(panel)), content};
    return made;
}

void ListContainerManager::removeSlotContainer(u32 slot) {
    const auto it = bindings_.find(slot);
    if (it == bindings_.end()) return;
    if (isValid(it->second.handle)) {
        containers_[it->second.handle.index].container->release();
        freeEntry(it->second.handle.index);
    }
    if (Shared<gui::Widget> content = it->second.content.lock()) content->clearChildren();
    bindings_.erase(it);
}

void ListContainerManager::closeSlot(u32 slot) {
    removeSlotContainer(slot);
    if (slot >= slots_.size()) return;
    if (!slots_[slot].content.expired())
        showChooser(slot);
    else
        setCloseEnabled(slot, false);
}

}  // namespace categories::tagging
