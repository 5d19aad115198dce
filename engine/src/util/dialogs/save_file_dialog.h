#pragma once
// The desktop's save dialog, run as a separate process while the program keeps drawing. The
// chosen path reaches the callback on the main thread during the program's frame; a cancelled
// dialog, or a desktop without a dialog tool, gives an empty path. Destroying the object closes
// a dialog still open, and the callback never runs afterwards. Owners keep the object on the heap
// in a slot of their own; it never moves while it lives.

#include <string>
#include <vector>

#include "util/dialogs/dialog_host.h"
#include "util/types.h"

class SaveFileDialog {
public:
    // The request; the constructor moves the callback and the default extension out and edits
    // the filters in place.
    struct Params {
        DialogHost host;
        // Shown unchanged.
        std::string title;
        // Only the text after its last "/" is suggested as the name.
        std::string defaultPath;
        // Pairs of a display name and its pattern ("PNG Image", "*.png"); an even count.
        std::vector<std::string> filters;
        // Without the dot; the chosen path is made to end in it. Empty for none.
        std::string defaultExtension;
        Func<void(std::string path)> callback;
    };

    explicit SaveFileDialog(Params& params);
    ~SaveFileDialog();
    SaveFileDialog(const SaveFileDialog&) = delete;
    SaveFileDialog& operator=(const SaveFileDialog&) = delete;

    struct Impl;

private:
    uniqptr<Impl> impl_;
};
