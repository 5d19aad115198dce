#pragma once
// What the board editor's file pickers (background image, button icon) need of the program: the
// file selector, native or the program's own as the user's setting says, and the widget it opens
// over when a picker has no row of its own.

#include "gui/components/file_picker.h"

class Workspace;

namespace categories::coding_board {

gui::FilePickerHost boardFilePickerHost(Workspace& workspace, gui::Widget& mainWidget);

// The picker's path field fills the row it was built in; in a flow, which takes its content's
// size, that would follow the panel: the field gets the row's own width less the buttons.
void fitFilePickerRow(gui::FilePicker& picker, float rowWidth);

}  // namespace categories::coding_board
