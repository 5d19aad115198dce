// The media list card's selection: how selected cells look, the selection toolbox with its fold
// animation, selecting all or nothing, and moving the selection into another directory by the
// toolbox's buttons or by dragging it onto a directory cell, the directory-up cell or the list.

#include <algorithm>
#include <cmath>

#include "cards/media_list/card_media_list_private.h"
#include "gui/layout/layout_contract.h"
#include "gui/physical_window.h"
#include "gui/popups/notification.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/check_box.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/scroll_box.h"
#include "gui/widgets/text.h"
#include "util/co/task_runner.h"
#include "workspace/host.h"
#include "workspace/media/directory.h"
#include "workspace/workspace.h"

namespace {

constexpr std::string_view SelectionToolboxLayout = "layouts/card/media_list_selection_toolbox.xml";
constexpr float FoldingButtonWidth = 32.0f;
constexpr float FoldingButtonMargin = 4.0f;
// How far the pointer moves with the button held before a press becomes a drag.
constexpr float DragStartDistance = 8.0f;

std::string withCount(std::string text, u32 count) {
    const std::string number = std::to_string(count);
    for (std::size_t mark = text.find('*'); mark != std::string::npos; mark = text.find('*', mark + number.size()))
        text.replace(mark, 1, number);
    return text;
}

}  // namespace

gui::LayoutContract mediaListSelectionToolboxLayoutContract() {
    return {std::string(SelectionToolboxLayout),
            {
                {"button_unfold", gui::WidgetType::Button},
                {"text_items_selected", gui::WidgetType::Text},
                {"button_move_to", gui::WidgetType::Button},
                {"button_move_here", gui::WidgetType::Button},
                {"button_cancel_move", gui::WidgetType::Button},
                {"button_remove", gui::WidgetType::Button},
                {"button_select_all_media", gui::WidgetType::Button},
                {"button_select_all_directories", gui::WidgetType::Button},
                {"button_deselect_all", gui::WidgetType::Button},
            }};
}

void SelectionToolbox::forEachFoldingWidget(const std::function<void(gui::Button&)>& fn) const {
    for (const Weak<gui::Button>* weak : {&buttonMoveTo, &buttonMoveHere, &buttonCancelMove, &buttonRemove,
                                          &buttonSelectAllDirectories, &buttonSelectAllMedia, &buttonDeselectAll}) {
        if (Shared<gui::Button> button = weak->lock()) fn(*button);
    }
}

void SelectionToolbox::setUnfolded(bool unfold, bool immediate) {
    if (Shared<gui::Button> unfoldButton = buttonUnfold.lock()) unfoldButton->setAccent(unfold);
    if (immediate) {
        forEachFoldingWidget([unfold](gui::Button& button) {
            button.setVisible(unfold);
            button.setDimensions({FoldingButtonWidth, button.dimensions.y});
            button.setMarginLeft(FoldingButtonMargin);
        });
        return;
    }
    Shared<gui::Button> moveTo = buttonMoveTo.lock();
    if (!moveTo || moveTo->isVisible() == unfold) return;
    forEachFoldingWidget([unfold](gui::Button& button) {
        Weak<gui::Button> weak = std::static_pointer_cast<gui::Button>(button.shared_from_this());
        if (unfold) {
            button.setVisible(true);
            button.scheduleTimer(gui::Easing::OutBack, 0.3f, [weak](float x) {
                if (Shared<gui::Button> b = weak.lock()) {
                    b->setDimensions({FoldingButtonWidth * x, b->dimensions.y});
                    b->setMarginLeft(FoldingButtonMargin * x);
                }
            });
        } else {
            button.scheduleTimer(gui::Easing::OutQuad, 0.2f, [weak](float x) {
                if (Shared<gui::Button> b = weak.lock()) {
                    b->setDimensions({FoldingButtonWidth * (1.0f - x), b->dimensions.y});
                    b->setMarginLeft(FoldingButtonMargin * (1.0f - x));
                    if (x == 1.0f) b->setVisible(false);
                }
            });
        }
    });
}

void CardMediaListPimpl::buildSelectionToolbox() {
    Shared<gui::Widget> container = layout.getElement("selection_toolbox_parent", gui::WidgetType::Empty);
    if (!container) gui::XmlLayout::throwCannotFetchElement("selection_toolbox_parent");
    gui::XmlLayout toolboxLayout = gui::loadLayout(*container, SelectionToolboxLayout);
    SelectionToolbox& toolbox = organise.toolbox;
    auto unfold = toolboxLayout.get<gui::Button>("button_unfold");
    toolbox.buttonUnfold = unfold;
    toolbox.textItemsSelected = toolboxLayout.get<gui::Text>("text_items_selected");
    auto moveTo = toolboxLayout.get<gui::Button>("button_move_to");
    auto moveHereButton = toolboxLayout.get<gui::Button>("button_move_here");
    auto cancel = toolboxLayout.get<gui::Button>("button_cancel_move");
    auto remove = toolboxLayout.get<gui::Button>("button_remove");
    auto allMedia = toolboxLayout.get<gui::Button>("button_select_all_media");
    auto allDirectories = toolboxLayout.get<gui::Button>("button_select_all_directories");
    auto none = toolboxLayout.get<gui::Button>("button_deselect_all");
    toolbox.buttonMoveTo = moveTo;
    toolbox.buttonMoveHere = moveHereButton;
    toolbox.buttonCancelMove = cancel;
    toolbox.buttonRemove = remove;
    toolbox.buttonSelectAllMedia = allMedia;
    toolbox.buttonSelectAllDirectories = allDirectories;
    toolbox.buttonDeselectAll = none;
    toolbox.present = true;
    toolbox.setUnfolded(false, true);
    unfold->setOnClick(widgetWatchers, [this] {
        Shared<gui::Button> moveToButton = organise.toolbox.buttonMoveTo.lock();
        organise.toolbox.setUnfolded(!moveToButton || !moveToButton->isVisible(), false);
    });
    remove->setOnClick(widgetWatchers, [this] { removeSelectionFromToolbox(); });
    moveTo->setOnClick(widgetWatchers, [this] {
        startMoving();
        refreshSelection();
    });
    moveHereButton->setOnClick(widgetWatchers, [this] {
        moveHere();
        refreshSelection();
    });
    cancel->setOnClick(widgetWatchers, [this] {
        cancelMoving();
        refreshSelection();
    });
    allMedia->setOnClick(widgetWatchers, [this] { selectAllMedia(); });
    allDirectories->setOnClick(widgetWatchers, [this] { selectAllDirectories(); });
    none->setOnClick(widgetWatchers, [this] { deselectAll(); });
    if (importToolbox) {
        importToolbox->addButton("FILE_SELECTOR.CREATE_DIRECTORY", "icons/directory_new.webp",
                                 [this, watcher = widgetWatchers.makeWatcher()] {
                                     if (!watcher->isValid()) return;
                                     if (Shared<media::Directory> current = model.currentDirectory())
                                         openNewDirectoryPopup(current, false);
                                 });
    }
    refreshSelection();
}

void CardMediaListPimpl::refreshSelection() {
    u32 count = 0;
    for (const auto& cell : cells) {
        if (cell->selected) ++count;
        auto box = cell->checkBox.lock();
        if (!box) continue;
        box->setState(cell->selected, false);
        if (auto thumbnail = cell->thumbnailButton.lock()) {
            Vec4f color{0, 0, 0, 0.5f};
            if (cell->selected)
                color = {1, 1, 0, 1};
            else if (cell->highlighted)
                color = {1, 1, 1, 0.35f};
            else if (cell->kind == CellKind::directory)
                color = {1, 1, 1, 0};
            thumbnail->setBackgroundColor(color);
        }
    }
    SelectionToolbox& toolbox = organise.toolbox;
    if (toolbox.present) {
        organise.selectedCount = count;
        if (auto text = toolbox.textItemsSelected.lock()) {
            if (count > 0) {
                text->setText(withCount(translatePlural("MEDIA_LIST.SELECTION.ITEMS_SELECTED", count), count));
                text->setVisible(true);
            } else {
                text->setText("");
                text->setVisible(false);
            }
        }
        const bool moving = !organise.movingItems.empty();
        auto enable = [](const Weak<gui::Button>& weak, bool on) {
            if (auto button = weak.lock()) button->setEnabled(on);
        };
        enable(toolbox.buttonMoveTo, count > 0 && !moving);
        enable(toolbox.buttonMoveHere, moving);
        enable(toolbox.buttonCancelMove, moving);
        enable(toolbox.buttonRemove, count > 0);
        enable(toolbox.buttonDeselectAll, count > 0);
    }
    if (auto add = addButton.lock()) add->setVisible(!selectedMediaIds().empty());
}

void CardMediaListPimpl::selectAllMedia() {
    for (const auto& cell : cells) {
        if (cell->kind == CellKind::media) cell->selected = true;
    }
    refreshSelection();
}

void CardMediaListPimpl::selectAllDirectories() {
    for (const auto& cell : cells) {
        if (cell->kind == CellKind::directory) cell->selected = true;
    }
    refreshSelection();
}

void CardMediaListPimpl::deselectAll() {
    for (const auto& cell : cells) cell->selected = false;
    refreshSelection();
}

void CardMediaListPimpl::startMoving() {
    organise.movingItems.clear();
    for (const auto& cell : cells) {
        if (cell->selected) organise.movingItems.push_back(MovingItem{cell->mediaId, cell->directoryId});
    }
}

void CardMediaListPimpl::cancelMoving() { organise.movingItems.clear(); }

void CardMediaListPimpl::moveHere() {
    Shared<media::Directory> target = model.currentDirectory();
    if (!target) return;
    std::vector<MovingItem> items = std::move(organise.movingItems);
    organise.movingItems.clear();
    const media_list::MoveOutcome outcome = media_list::moveItemsInto(workspace, target, items);
    if (!outcome.complete())
        gui::notify(parent, gui::NotificationTitle::WARNING, translate("MEDIA_LIST.SELECTION.DIRS_MOVED_PARTIALLY"));
    model.jobs().deferredQueue().post(widgetWatchers, [this] {
        rebuildList(true);
        rebuildDirectoryTree();
    });
}

void CardMediaListPimpl::attachCellDrag(const Shared<MediaListCell>& cell) {
    Weak<MediaListCell> weakCell = cell;
    for (const Weak<gui::Button>& weakButton : {cell->thumbnailButton, cell->nameButton}) {
        Shared<gui::Button> button = weakButton.lock();
        if (!button) continue;
        gui::Button* raw = button.get();
        button->addWatchedListener(widgetWatchers, [this, weakCell, raw](const gui::Event& event) {
            if (event.kind == gui::EventKind::MouseDown && event.mouse.button == MouseButton::Left) {
                organise.pressedButton = std::static_pointer_cast<gui::Button>(raw->shared_from_this());
                organise.pressPosition = {static_cast<float>(event.mouse.x), static_cast<float>(event.mouse.y)};
                return false;
            }
            if (event.kind != gui::EventKind::MouseMove || organise.pressedButton.lock().get() != raw) return false;
            const float dx = static_cast<float>(event.mouse.x) - organise.pressPosition.x;
            const float dy = static_cast<float>(event.mouse.y) - organise.pressPosition.y;
            if (std::hypot(dx, dy) < DragStartDistance) return false;
            organise.pressedButton.reset();
            if (Shared<MediaListCell> alive = weakCell.lock()) startDragMove(alive, *raw);
            return false;
        });
    }
}

void CardMediaListPimpl::startDragMove(const Shared<MediaListCell>& cell, gui::Button& button) {
    if (!button.isPressed()) return;
    if (!cell->selected) {
        cell->selected = true;
        refreshSelection();
    }
    u32 count = 0;
    for (const auto& each : cells) count += each->selected ? 1 : 0;
    if (count == 0) return;
    organise.dragLabel.reset();
    const std::string label = withCount(translatePlural("MEDIA_LIST.SELECTION.MOVING_ELEMENTS", count), count);
    startMoving();
    gui::PhysicalWindow* window = parent.getPhysicalWindow();
    if (!window) return;
    organise.dragLabel = window->startDrag(label, [this, watcher = widgetWatchers.makeWatcher()] {
        if (watcher->isValid() && organise.dragLabel) dropMovedItems();
    });
    // The release may land on a button that takes it (the one the drag started on): the root sees
    // it first and ends the drag; the event goes on so that the button lets go too.
    organise.dragWatchers.cancelAll();
    if (gui::Root* top = parent.root.get()) {
        top->addWatchedPreListener(organise.dragWatchers, [this](const gui::Event& event) {
            if (event.kind == gui::EventKind::MouseUp && organise.dragLabel) dropMovedItems();
            return false;
        });
    }
}

void CardMediaListPimpl::dropMovedItems() {
    if (gui::PhysicalWindow* window = parent.getPhysicalWindow()) window->endDrag();
    organise.dragLabel.reset();
    Shared<MediaListCell> target;
    for (const auto& cell : cells) {
        auto thumbnail = cell->thumbnailButton.lock();
        auto name = cell->nameButton.lock();
        if ((thumbnail && thumbnail->isHovered()) || (name && name->isHovered())) {
            target = cell;
            break;
        }
    }
    if (target && target->kind == CellKind::directory && target->directoryId) {
        if (Shared<media::Directory> directory = workspace.findDirectory(*target->directoryId)) {
            setCurrentDirectory(directory);
            rebuildList(true);
        }
    } else if (target && target->kind == CellKind::directoryUp) {
        Shared<media::Directory> current = model.currentDirectory();
        if (Shared<media::Directory> up = current ? current->parent().lock() : nullptr) {
            setCurrentDirectory(up);
            rebuildList(true);
        }
    }
    moveHere();
    refreshSelection();
}

void CardMediaListPimpl::removeSelectionFromToolbox() {
    Shared<media::Directory> current = model.currentDirectory();
    if (!current) return;
    spawnAction(actionRemoveSelected(current->isTrash() ? RemoveMethod::deletePermanently : RemoveMethod::moveToTrash));
}
