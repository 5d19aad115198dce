#pragma once
// gui::NativeFileDialog: the file selector handle of the desktop's own dialog, run as a child
// process (zenity or kdialog) while the program goes on drawing. The program window leaves
// fullscreen while it runs. The picked paths, normalised, reach the result callable on the GUI
// thread; a cancel gives the empty list. Destroying the handle kills a dialog still open and the
// callable is never called afterwards.

#include <string>
#include <vector>

#include "gui/file_selector/file_selector.h"

class DialogSession;

namespace gui {

class NativeFileDialog final : public FileSelector {
public:
    NativeFileDialog(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                     FileSelectorResult onResult);
    ~NativeFileDialog() override;

    // The zenity/kdialog filter list: each name followed by " (pattern)".
    static std::vector<std::string> describedFilters(const std::vector<std::string>& filters);
    // The paths of an open-file dialog's output, one per line, normalised; empty lines dropped.
    static std::vector<std::string> filePaths(std::string_view output);
    // The path of a folder dialog's answer as a list: empty for a cancel.
    static std::vector<std::string> folderPaths(std::string_view answer);

private:
    void deliver(std::vector<std::string> paths);

    std::string title_;
    FileSelectorMode mode_;
    bool multiSelect_;
    std::string startDirectory_;
    std::vector<std::string> filters_;
    FileSelectorResult onResult_;
    // Declared last, destroyed first: the tool is killed and a queued answer dropped.
    uniqptr<DialogSession> session_;
};

}  // namespace gui
