#include "gui/file_selector/file_selector.h"

#include "gui/file_selector/file_selector_window.h"
#include "gui/file_selector/native_file_dialog.h"

namespace gui {

uniqptr<FileSelector> openFileSelector(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                                       FileSelectorResult onResult) {
    if (services.nativeFileDialogs)
        return std::make_unique<NativeFileDialog>(std::move(services), parent, std::move(params), std::move(onResult));
    return std::make_unique<FileSelectorWindow>(std::move(services), parent, std::move(params), std::move(onResult));
}

}  // namespace gui
