#pragma once
// The video merger window: one row per part to join (a file picker each), the target directory,
// the merge button and the progress text. The merge runs in a VideoMerger; its reports arrive on
// the main thread. GUI thread only.

#include <list>
#include <string>
#include <string_view>

#include "encoding/video_merger.h"
#include "gui/components/file_picker.h"
#include "gui/components/file_reference.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
class Flow;
class Text;
class Widget;
class Window;
struct LayoutContract;
}  // namespace gui

inline constexpr std::string_view VideoMergerLayout = "layouts/card/video_merger.xml";

// What the card takes from the program.
struct VideoMergerHost {
    // Where the merger's reports run.
    Shared<co::TaskRunner> runner;
    MergeTranslate translate;
    gui::FilePickerHost pickerHost;
};

class CardVideoMerger {
public:
    struct FootageRow {
        gui::FileReferenceBase file;
        Shared<gui::Flow> rowWidget;
        Weak<gui::FilePicker> picker;
    };

    CardVideoMerger(gui::Widget& parent, VideoMergerHost host);
    ~CardVideoMerger();
    CardVideoMerger(const CardVideoMerger&) = delete;
    CardVideoMerger& operator=(const CardVideoMerger&) = delete;

    // Loads the layout and wires the buttons; raises "Cannot fetch element {}" for a missing one.
    void build();
    void addRow();
    void removeLastRow();
    // Empties the later of two rows holding the same file (with an error notification), then
    // enables the merge button when two or more rows are all filled.
    void validate();
    void startMerge();
    void showProgress(const MergeProgress& progress);

    std::list<FootageRow>& rows() { return rows_; }
    const gui::FileReferenceBase& targetDirectory() const { return targetDirectory_; }
    gui::Button& mergeButton() { return *butMerge_; }
    gui::Text& progressText() { return *textProgress_; }
    bool hasMerger() const { return merger_ != nullptr; }

private:
    void rebuildRows();
    void onRowChanged(FootageRow& row, bool isFirstRow);
    std::string translate(std::string_view key) const;

    gui::Widget* parent_;
    VideoMergerHost host_;
    std::list<FootageRow> rows_;
    gui::FileReferenceBase targetDirectory_;
    Shared<gui::FilePicker> targetPicker_;
    uniqptr<VideoMerger> merger_;
    Shared<gui::Button> butMerge_;
    Shared<gui::Text> textProgress_;
    Shared<gui::Flow> flowFootages_;
    // Last, so that the button callbacks and row subscriptions end first.
    WatcherMaster watchers_;
};

// The program's one merger window.
struct VideoMergerWindowHandle {
    Weak<gui::Window> window;
    uniqptr<CardVideoMerger> card;
    ~VideoMergerWindowHandle();
    // Removes the window and destroys the card, which stops a running merge after the packet in
    // hand and waits for the file to be finished. Safe on an empty handle.
    void close();
};

// Closes the window in the slot, then opens a new one as a child of `top`.
void openVideoMergerWindow(gui::Widget& top, VideoMergerHost host, uniqptr<VideoMergerWindowHandle>& slot);

gui::LayoutContract videoMergerLayoutContract();
