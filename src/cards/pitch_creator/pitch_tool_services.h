#pragma once
// What the pitch tools take from the program beyond the workspace: its file selector and what a
// desktop save dialog needs of the program window. Tests leave both empty.

#include "gui/file_selector/file_selector.h"
#include "gui/widget.h"
#include "util/dialogs/dialog_host.h"
#include "util/types.h"

struct PitchToolServices {
    // Opens the program's file selector; the program's own dialog with default services when empty.
    Func<uniqptr<gui::FileSelector>(gui::Widget& parent, gui::FileSelectorParams params,
                                    gui::FileSelectorResult onResult)>
        openSelector;
    // Completes a save dialog's host (the window's fullscreen switch, the texts); the event queue
    // is the root's frame queue unless this sets another.
    Func<void(DialogHost& host)> dialogHost;
};
