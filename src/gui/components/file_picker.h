#pragma once
// gui::FilePicker, the row through which the user sets a file reference (an edit box showing the
// path, a browse button and a clear button). This header holds the picker's record as far as file
// references reach into it; the row itself, the file selector link and gui::createFilePicker are
// still to be written, so for now the fields are filled by whoever builds a row.

#include <string_view>

#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Button;
class EditBox;

class FilePicker {
public:
    // The picker's own scope: the row's widget callbacks end with the picker.
    WatcherMaster watchers;
    // The path field of the row; empty when built without a row.
    Weak<EditBox> editBox;
    Weak<Button> browseButton;
    Weak<Button> clearButton;
    // Opens the file selector for the reference.
    Func<void()> browseAction;
    // Applies a new path text to the reference.
    Func<void(std::string_view)> pathChangedAction;
};

}  // namespace gui
