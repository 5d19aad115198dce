#include "categories/coding_board/coding_board_button_builder.h"

#include "cards/coding_board/coding_board_editing.h"
#include "categories/coding_board/coding_board_layout_contracts.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/widgets/button.h"
#include "gui/widgets/window.h"
#include "gui/widgets/window_params.h"

namespace categories::coding_board {

namespace {

constexpr Vec2f kBuilderSize{850, 424};
constexpr u32 kBringToTop = 1;
constexpr u32 kSendToBottom = 2;

}  // namespace

CodingBoardButtonBuilder::CodingBoardButtonBuilder(gui::Widget& parent, EntityCache& cache, UsedStrokes& usedStrokes,
                                                   db::CodingBoardObject* record, u32 key)
    : titleKey_(record ? "CODING_BOARD.EDIT_BUTTON" : "CODING_BOARD.NEW_BUTTON") {
    // The size a new button gets on the board, so that the panel's preview shows it as it will be.
    newButton_.dimensions = coding_board_edit::kNewButtonSize;
    gui::WindowParams params;
    params.title = std::string(titleKey_);
    params.size = kBuilderSize;
    // A press outside must not throw away a half-built button.
    gui::Widget& content = open(parent, params, gui::PopupOptions{false, true});
    closedSignal.subscribe(watcherMaster, [this] { finished.emit(std::nullopt); });

    layout_ = gui::loadLayout(content, kButtonBuilderLayout);
    const gui::XmlLayout& layout = layout_;
    Shared<gui::Widget> panelParent = layout.getElementById("object_settings_parent");
    if (!panelParent) gui::XmlLayout::throwCannotFetchElement("object_settings_parent");
    layout.get<gui::Button>("but_accept")->setOnClick(watcherMaster, [this] { accept(); });
    panel_ = std::make_unique<CodingBoardObjectSettings>(*panelParent, record ? *record : newButton_, key, usedStrokes,
                                                         cache);
    layout.get<gui::Button>("but_duplicate")->setOnClick(watcherMaster, [this] {
        panel_->duplicateRequested.emit(panel_->key());
    });
    layout.get<gui::Button>("but_remove")->setOnClick(watcherMaster, [this] {
        panel_->removeRequested.emit(panel_->key());
    });
    Shared<gui::Button> order = layout.get<gui::Button>("but_order");
    order->setOnClick(watcherMaster, [this] { showLayerOrderMenu(); });
}

CodingBoardButtonBuilder::~CodingBoardButtonBuilder() {
    layerMenu_.close();
    panel_.reset();
}

void CodingBoardButtonBuilder::accept() {
    std::optional<db::CodingBoardObject> result = newButton_;
    // The text fields move out: the builder's own record keeps empty ones.
    result->name = std::move(newButton_.name);
    result->tooltip = std::move(newButton_.tooltip);
    newButton_.name.clear();
    newButton_.tooltip.clear();
    finished.emit(result);
}

void CodingBoardButtonBuilder::showLayerOrderMenu() {
    layerMenu_.close();
    gui::Window* anchor = window();
    if (!anchor) return;
    Shared<gui::ContextMenu> menu = gui::ContextMenu::create(layerMenu_, *anchor, std::nullopt);
    menu->addIconButton(kBringToTop, "OBJECT_LAYER_ORDER.BRING_TO_TOP", "gui/arrow_up.webp", {});
    menu->addIconButton(kSendToBottom, "OBJECT_LAYER_ORDER.SEND_TO_BOTTOM", "gui/arrow_down.webp", {});
    menu->setOnSubmit(watcherMaster, [this](u32 id) {
        if (id == 0) return;
        panel_->orderRequested.emit(panel_->key(), id != kBringToTop);
    });
}

}  // namespace categories::coding_board
