#pragma once
// The button builder window: the settings panel of one button (an existing one of the board, or a
// fresh button of its own) and the layer order, duplicate, remove and accept buttons. It changes
// nothing in the board itself: accept and a close through the window raise `finished`, the other
// buttons raise the panel's requests, and the editor acts on them and closes the builder.

#include <optional>

#include "categories/coding_board/coding_board_object_settings.h"
#include "gui/popups/popup.h"
#include "gui/widget_handle.h"

namespace categories::coding_board {

class CodingBoardButtonBuilder final : public gui::Popup {
public:
    // With a record the builder edits it in place ("CODING_BOARD.EDIT_BUTTON"); without one it
    // edits its own new button ("CODING_BOARD.NEW_BUTTON").
    CodingBoardButtonBuilder(gui::Widget& parent, EntityCache& cache, UsedStrokes& usedStrokes,
                             db::CodingBoardObject* record, u32 key);
    ~CodingBoardButtonBuilder() override;

    CodingBoardObjectSettings& panel() { return *panel_; }
    // A widget of the builder's own layout by id; null when there is none.
    Shared<gui::Widget> element(std::string_view id) const { return layout_.getElementById(id); }
    // The translation key of the window's title.
    std::string_view titleKey() const { return titleKey_; }
    // Accept: the new button as edited; a close through the window: nothing.
    Signal<std::optional<db::CodingBoardObject>> finished;

    void accept();
    // The layer order menu; its choice raises the panel's orderRequested.
    void showLayerOrderMenu();

private:
    std::string_view titleKey_;
    db::CodingBoardObject newButton_;
    gui::XmlLayout layout_;
    uniqptr<CodingBoardObjectSettings> panel_;
    gui::WidgetHandle layerMenu_;
};

}  // namespace categories::coding_board
