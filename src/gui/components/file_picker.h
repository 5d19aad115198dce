#pragma once
// gui::FilePicker, the row through which the user sets a file reference: an edit box showing the
// absolute path, a browse button that opens the file selector and a clear button. Whichever way
// a path arrives (typed and confirmed with Enter, chosen in the selector, cleared), the picker
// runs the reference's setPath with the workspace it was given, so `changed` fires and the
// relative path follows. Focusing the empty path field opens the selector at once.
//
// An owner that only wants the user to choose a file right away builds a picker without a row
// and calls browse().
//
// Lifetime: the picker lives while its owner's handle or the reference's `picker` link holds it.
// Every action and callback is inert once the reference is destroyed (its watcher master ends)
// or once the picker is gone (its own watcher master ends). GUI thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gui/file_selector/file_selector.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Button;
class EditBox;
class FileReference;
class FileReferenceBase;
class Flow;
class Widget;

// How components open the file selector: the program binds its selector services to
// gui::openFileSelector; tests hand in a fake. Returns the handle that closes the selector.
using FileSelectorOpener =
    std::function<uniqptr<FileSelector>(Widget& parent, FileSelectorParams params, FileSelectorResult onResult)>;

// What a picker needs of the program.
struct FilePickerHost {
    FileSelectorOpener openSelector;
    // A widget of the program's main window: the selector's parent when the picker has no row.
    Widget* mainWidget = nullptr;
};

class FilePicker {
public:
    // Width the row keeps for its two buttons beside the path field.
    static constexpr float ButtonsWidth = 48.0f;

    // Makes the picker, links it from the reference and, with a parent, builds the row in it.
    static Shared<FilePicker> create(FileReferenceBase& reference, Flow* parent);

    // Opens the file selector now, as the browse button would.
    void browse();
    // Fills the row from the reference and binds its widgets' callbacks.
    void bindWidgets(WatcherMaster& referenceWatchers, FileReferenceBase& reference);
    // Opens the selector when the empty path field gets the focus.
    void watchFocus(WatcherMaster& referenceWatchers);
    // Opens the file selector for the reference, replacing (and so closing) one still open.
    void showSelector(Shared<Watcher> referenceAlive, FileReferenceBase& reference, const FilePickerHost& host);

    bool hasOpenSelector() const { return selector != nullptr; }

    // The picker's own scope: the row's widget callbacks and the focus handler end with it.
    WatcherMaster watchers;
    uniqptr<FileSelector> selector;
    // The path field of the row; empty when built without a row.
    Weak<EditBox> editBox;
    Weak<Button> browseButton;
    Weak<Button> clearButton;
    // Opens the file selector for the reference.
    Func<void()> browseAction;
    // Applies a new path text to the reference.
    Func<void(std::string_view)> pathChangedAction;
};

// Picture settings: a new path also drops the reference's texture, marks it for reloading and
// calls onChanged. The workspace directory is copied.
Shared<FilePicker> createFilePicker(FileReference& reference, const FilePickerHost& host,
                                    std::optional<std::string_view> workspace, Flow* parent,
                                    Func<void()> onChanged);
// Plain file and directory settings: a new path only runs setPath.
Shared<FilePicker> createFilePicker(FileReferenceBase& reference, const FilePickerHost& host,
                                    std::optional<std::string_view> workspace, Flow* parent);

}  // namespace gui
