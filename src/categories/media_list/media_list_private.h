#pragma once
// The media list screen's state and steps, shared by its source files and its tests.

#include <string>
#include <vector>

#include "app/shell/top_panel.h"
#include "cards/media_list/card_media_list.h"
#include "categories/media_list/media_list_category.h"
#include "clip/workspace_clip.h"
#include "gui/file_selector/file_selector.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "workspace/media_load.h"

class TagEditPopup;
class Workspace;
namespace media {
class Media;
}

namespace category {

inline constexpr u32 RevealMediaDelayMs = 500;

struct MediaList::P {
    P(app::Program& program, Workspace& workspace);
    ~P();

    void updateDirectoryLabel();
    void preview(MediaID id);
    void onMediaLoaded(MediaID id, workspace::MediaLoadResult result);
    void onClipCreated(workspace::ClipCreateResult result);
    void askToLocateFile(const Shared<media::Media>& media);
    void locateFile(const Shared<media::Media>& media);
    void onFileChosen(const Shared<media::Media>& media, const std::vector<std::string>& paths);
    void revealMedia(MediaID id);

    app::Program& program;
    Workspace& workspace;
    uniqptr<CardMediaList> card;
    Shared<clip::Clip> clip;
    Shared<app::TopPanel::Toolbox> directoryToolbox;
    uniqptr<gui::FileSelector> fileSelector;
    // The media menu's preview: a clip played in a window of its own.
    uniqptr<TagEditPopup> previewPopup;
    SignalConnection<> directoryChangedConnection;
    SignalConnection<> listLoadedConnection;
    // Declared last, destroyed first: loads, clip creations, timers and card callbacks stop here.
    WatcherMaster watcherMaster;
};

// Switches to the editing category of a created media (drawings, player layouts, montages,
// static drawings, tactical boards); nothing for files, cuts and unknown media.
void openMediaEditor(app::Program& program, const media::Media& media);

}  // namespace category
