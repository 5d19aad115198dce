#include "categories/coding_board/board_file_picker_host.h"

#include "gui/widgets/edit_box.h"
#include "program/settings.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace categories::coding_board {

gui::FilePickerHost boardFilePickerHost(Workspace& workspace, gui::Widget& mainWidget) {
    gui::FilePickerHost host;
    const Settings* settings = workspace.host().programSettings();
    const bool native = settings && settings->native_file_dialogs;
    host.openSelector = [native](gui::Widget& parent, gui::FileSelectorParams params,
                                 gui::FileSelectorResult onResult) {
        gui::FileSelectorServices services;
        services.nativeFileDialogs = native;
        return gui::openFileSelector(std::move(services), parent, std::move(params), std::move(onResult));
    };
    host.mainWidget = &mainWidget;
    return host;
}

void fitFilePickerRow(gui::FilePicker& picker, float rowWidth) {
    Shared<gui::EditBox> edit = picker.editBox.lock();
    if (!edit || rowWidth <= gui::FilePicker::ButtonsWidth) return;
    edit->clearWidthFromParent();
    edit->setDimensions({rowWidth - gui::FilePicker::ButtonsWidth, edit->dimensions.y});
}

}  // namespace categories::coding_board
