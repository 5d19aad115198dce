#pragma once
// gui::FileSelectorWindow: the program's own file dialog. A window with a path field, buttons for
// a new directory and the parent directory, a grid with one cell per entry of the directory shown
// (directories first), the names of the selected entries, CANCEL and OK.
//
// A click selects an entry (left Ctrl adds or removes it with multiSelect); two clicks on one
// entry within 500 ms open a directory or confirm a file. OK delivers the selection, or the
// directory shown when nothing is selected in directory mode (in file mode it then does nothing).
// CANCEL, Escape and the window's close button deliver the empty list. Every delivery reaches the
// result callable on a later pass of the root's queue and is dropped when the selector is gone.

#include <string>
#include <string_view>
#include <vector>

#include "gui/file_selector/file_selector.h"
#include "gui/file_selector/file_thumbnails.h"
#include "util/co/watcher.h"
#include "util/fs/list_directory.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "util/types.h"

class Texture;

namespace dialogs {
class PopupEditBox;
}

namespace gui {

class Button;
class EditBox;
class Empty;
class Flow;
class Image;
class Rectangle;
class Root;
class ScrollBox;
class Text;
class Window;

struct FileSelectorEntry {
    bool selected = false;
    fs::EntryKind kind = fs::EntryKind::RegularFile;
    // Time of the last single click (ms of the root's clock); 0 at creation.
    u32 lastClickMs = 0;
    Rectangle* cell = nullptr;
    Image* icon = nullptr;
    Button* label = nullptr;
    // The part of path after its last "/".
    std::string name;
    std::string path;
    // The thumbnail request of a file; 0 for none.
    u64 thumbnailTicket = 0;
    // The file the picture shown was made for; empty while the icon shows.
    std::string thumbnailOf;
};

class FileSelectorWindow final : public FileSelector {
public:
    static constexpr u32 DoubleClickMs = 500;
    static constexpr Vec2f CellSize{128.0f, 64.0f};

    FileSelectorWindow(FileSelectorServices services, Widget& parent, FileSelectorParams params,
                       FileSelectorResult onResult);
    ~FileSelectorWindow() override;

    // Shows the directory (normalised; the root directory stays "/"). A directory that cannot be
    // listed shows an empty grid and still becomes the current one.
    void navigate(std::string_view path);
    // HOME, else the password database's home of the user.
    void goHome();
    // The parent of the path field's text; home when the text holds no "/".
    void goUp();
    void promptNewDirectory();
    void onEntryClick(FileSelectorEntry& entry);
    void updateSummary();
    // Delivers the selection later (OK).
    void confirm();
    // Delivers the empty list later (CANCEL, the close button).
    void cancel();

    // ---- state, for the program's tests and tools ----

    const std::string& currentDirectory() const { return currentDirectory_; }
    const std::vector<uniqptr<FileSelectorEntry>>& entries() const { return entries_; }
    Window* window() const;
    EditBox& pathField() const { return *pathField_; }
    Text& summaryText() const { return *summaryText_; }
    Button& okButton() const { return *okButton_; }
    Button& cancelButton() const { return *cancelButton_; }
    Button& newDirectoryButton() const { return *newDirectoryButton_; }
    Button& upButton() const { return *upButton_; }
    dialogs::PopupEditBox* newDirectoryPopup() const { return newDirectoryPopup_.get(); }
    FileThumbnails& thumbnails() { return thumbnails_; }
    Vec4f normalColor() const { return normalColor_; }
    Vec4f selectedColor() const { return selectedColor_; }

private:
    void build(Widget& parent);
    void layout();
    void addEntry(const fs::DirectoryEntry& row, const Shared<Texture>& directoryIcon,
                  const Shared<Texture>& fileIcon);
    void selectOnly(FileSelectorEntry& entry);
    void deselectAll();
    void paint(FileSelectorEntry& entry);
    void deliverSelection();
    void applyThumbnail(u64 ticket, const ::Image& picture);
    u32 nowMs() const;
    void postToGui(Func<void()> job);

    FileSelectorServices services_;
    std::string title_;
    FileSelectorMode mode_;
    bool multiSelect_;
    std::string startDirectory_;
    std::vector<std::string> filters_;
    FileSelectorResult onResult_;

    Shared<Root> root_;
    Shared<Window> window_;
    EditBox* pathField_ = nullptr;
    Button* newDirectoryButton_ = nullptr;
    Button* upButton_ = nullptr;
    Flow* topBar_ = nullptr;
    Empty* bottomBar_ = nullptr;
    Text* summaryText_ = nullptr;
    Button* okButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    Empty* listArea_ = nullptr;
    ScrollBox* scrollBox_ = nullptr;
    Flow* entryFlow_ = nullptr;
    Vec4f normalColor_{};
    Vec4f selectedColor_{};
    std::string currentDirectory_;
    std::vector<uniqptr<FileSelectorEntry>> entries_;
    uniqptr<dialogs::PopupEditBox> newDirectoryPopup_;
    SignalConnection<> tickConnection_;
    FileThumbnails thumbnails_;
    // Declared last, destroyed first: queued navigations, deliveries and callbacks stop here.
    WatcherMaster watcherMaster_;
};

}  // namespace gui
