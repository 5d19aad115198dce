#pragma once
// gui::openFileSelector: the one way the program asks the user for files or a directory. Behind
// it stand the program's own dialog (gui::FileSelectorWindow) and the desktop's dialog run as a
// child process (gui::NativeFileDialog), chosen by the user's "native_file_dialogs" setting.
//
// Result contract of both: the callable runs on the GUI thread with the picked paths, normalised
// and absolute, or with an empty list when the user cancelled. The dialog never closes itself:
// the owner destroys the handle, usually from the callable.

#include <functional>
#include <string>
#include <vector>

#include "util/co/event_queue.h"
#include "util/dialogs/dialog_host.h"
#include "util/dialogs/dialog_tool.h"
#include "util/optional.h"
#include "util/types.h"

struct Image;
class WorkerPool;

namespace gui {

class Widget;

enum class FileSelectorMode : u32 { selectFile = 0, selectDirectory = 1 };

struct FileSelectorParams {
    // Shown literally; empty gives the default title.
    std::string title;
    FileSelectorMode mode = FileSelectorMode::selectFile;
    bool multiSelect = false;
    // Empty opens the user's home directory.
    std::string startDirectory;
    // (name, pattern) pairs in one flat list; only the desktop's dialogs use them.
    std::vector<std::string> filters;
};

using FileSelectorResult = Func<void(std::vector<std::string>)>;

// Makes the picture of a file for its cell: RGB, 8 bits per channel, scaled to targetWidth.
// Leaves the image without pixels when nothing can be made. Called on worker threads.
using FileThumbnailMaker = std::function<void(const std::string& path, ::Image& out, i32 targetWidth)>;

// What the selectors need of the program. The program fills it from its settings and services;
// tests fill it with fakes.
struct FileSelectorServices {
    // The user's "native_file_dialogs" setting.
    bool nativeFileDialogs = false;
    // Runs the thumbnail jobs; the process-wide pool when null.
    WorkerPool* worker = nullptr;
    // The media thumbnail maker; makeFileThumbnail when empty.
    FileThumbnailMaker thumbnailMaker;
    // Native dialogs: the queue that receives their answer (the root's frame queue when empty),
    // the fullscreen switch of the program window, and the desktop tool (looked up on PATH when
    // empty).
    SharedEventQueue events;
    FullscreenControl fullscreen;
    Optional<DialogTool> dialogTool;
};

// The handle: destroying it closes the dialog.
class FileSelector {
public:
    FileSelector() = default;
    virtual ~FileSelector() = default;
    FileSelector(const FileSelector&) = delete;
    FileSelector& operator=(const FileSelector&) = delete;
};

// Opens the program's own dialog in the parent's root, or the desktop's dialog when the services
// say so. Raises std::bad_weak_ptr when the parent's root is not shared-owned.
uniqptr<FileSelector> openFileSelector(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                                       FileSelectorResult onResult);

}  // namespace gui
