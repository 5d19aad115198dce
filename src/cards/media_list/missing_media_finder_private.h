#pragma once
// The missing media finder's state and steps: the media pass that lists the missing media, the
// search thread that looks for their files, and the per-frame tick that shows the progress and
// applies what was found. Tests reach it through MissingMediaFinder::pimpl().

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cards/media_list/missing_media_finder.h"
#include "gui/file_selector/file_selector.h"
#include "util/co/task.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "workspace/entity_ids.h"
#include "workspace/media_description.h"

namespace gui {
class Button;
class Flow;
class LoadingStandIn;
class ProgressBar;
class Text;
class Widget;
class Window;
}  // namespace gui

struct MissingMediaFinder::P {
    struct MissingFile {
        MediaID id{0};
        std::string fileName;
        i64 size = 0;
    };
    struct FoundFile {
        MediaID id{0};
        std::string path;
    };

    P(uniqptr<P>* ownerSlot, Workspace& workspace, gui::Widget& top);
    ~P();

    void restart();
    void postScanNext();
    co::Task<void> scanNext();
    void chooseFolder();
    void onFolderChosen(std::vector<std::string> paths);
    void searchThread(std::string folder);
    void searchDirectory(std::vector<MissingFile>& missing, const std::string& directory);
    co::Task<void> tick();
    void stopSearch();
    void onWindowClosed(int reason);
    // The closing steps: the search stopped and joined, the window gone, every callback dropped.
    void tearDown();

    uniqptr<P>* ownerSlot;
    Workspace& workspace;
    gui::Widget& top;
    Weak<gui::Window> window;
    Shared<gui::Flow> list;
    Shared<gui::Text> searchingText;
    Shared<gui::Button> scanButton;
    Shared<gui::ProgressBar> progressBar;
    Weak<gui::LoadingStandIn> loading;
    uniqptr<gui::FileSelector> folderSelector;
    std::thread search;
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> searchRunning{false};
    std::atomic<bool> searchFinished{false};
    std::atomic<bool> tickRunning{false};
    SignalConnection<> frameConnection;
    std::mutex directoryLock;
    std::string currentDirectory;
    std::mutex listsLock;
    std::vector<MissingFile> missing;
    std::vector<FoundFile> found;
    std::vector<MediaDescription> pending;
    Weak<gui::Text> statusLine;
    bool headerShown = false;
    // The (device, inode) pairs of the directories the search has entered: a link back into the
    // searched tree is not entered twice, so a link loop ends.
    std::set<std::pair<u64, u64>> enteredDirectories;
    // Declared last, destroyed first: the tick, the pass, posted jobs and widget callbacks stop here.
    WatcherMaster watchers;
};
