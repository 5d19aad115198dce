#pragma once
// The desktop's directory dialog, run as a separate process while the program keeps drawing;
// titled with the text of "SELECT_DESTINATION_DIRECTORY". The chosen directory ("/" included)
// reaches the callback on the main thread during the program's frame; a cancel gives an empty
// path. Destroying the object closes a dialog still open, and the callback never runs
// afterwards. The object never moves while it lives.

#include <string>
#include <string_view>

#include "util/dialogs/dialog_host.h"
#include "util/types.h"

class SelectDirDialog {
public:
    // Only the text after the last "/" of suggestedPath is suggested.
    SelectDirDialog(DialogHost host, std::string_view suggestedPath, Func<void(std::string path)> callback);
    ~SelectDirDialog();
    SelectDirDialog(const SelectDirDialog&) = delete;
    SelectDirDialog& operator=(const SelectDirDialog&) = delete;

    struct Impl;

private:
    uniqptr<Impl> impl_;
};
