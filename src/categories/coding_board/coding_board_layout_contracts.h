#pragma once
// The layouts of the coding board editor: the board's settings panel, the button builder window
// and the button settings panel inside it, with the widgets (id and kind) their screens fetch.

namespace gui {
class LayoutContracts;
}

namespace categories::coding_board {

inline constexpr const char* kBoardSettingsLayout = "layouts/category/coding_board_settings.xml";
inline constexpr const char* kButtonBuilderLayout = "layouts/category/coding_board_button_builder.xml";
inline constexpr const char* kButtonSettingsLayout = "layouts/category/coding_board_object_settings.xml";

void registerCodingBoardLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace categories::coding_board
