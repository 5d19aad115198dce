#pragma once
// CardMediaList: the workspace's media browser that categories, editors and dialogs embed. It
// shows the current directory as foldable sections of directory and media cells, filtered by the
// search box and ordered by the chosen sort mode, and imports files dropped onto it or chosen in
// the file selector, one after another.

#include <vector>

#include "cards/media_list/media_list_params.h"
#include "gui/layout/layout_contract.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;
struct CardMediaListPimpl;
namespace gui {
class Widget;
}
namespace media {
class Directory;
class Media;
}  // namespace media

class CardMediaList {
public:
    // Builds the card into `parent` (its layout, toolbar and list). Raises "Cannot fetch element
    // {}" when the layout lacks an element.
    CardMediaList(gui::Widget& parent, Workspace& workspace, CardMediaListParams params);
    ~CardMediaList();
    CardMediaList(const CardMediaList&) = delete;
    CardMediaList& operator=(const CardMediaList&) = delete;

    void setOnMediaSelect(WatcherMaster& owner, Func<void(MediaID)> fn);
    void setOnMediaMenu(WatcherMaster& owner, Func<void(MediaID)> fn);
    void setOnMediaPreview(WatcherMaster& owner, Func<void(MediaID)> fn);
    void setOnMediaOpen(WatcherMaster& owner, Func<void(MediaID)> fn);

    // The directory shown while it exists, else the workspace's root.
    Weak<media::Directory> currentDirectory() const;
    // Asks for a name and adds a child of that name under `directory` (an empty name adds
    // nothing); with `enter` the card then shows the new directory.
    void newDirectory(const Shared<media::Directory>& directory, bool enter);
    void reload();
    // Deletes the stored thumbnail of the media, so that the next listing makes a new one; the
    // result is the deletion's.
    bool removeThumbnail(MediaID id);
    std::vector<MediaID> listedMediaIds() const;
    void highlightMedia(MediaID id);
    void setMediaSelected(MediaID id, bool selected);
    void scrollToMedia(MediaID id);
    void importFiles();
    void importFromCloud();
    // The view popup's loop option.
    Observable<bool>& loopOption();

    // Emitted each time the current directory is set.
    Signal<> onDirectoryChanged;
    // Emitted by every frame update that finds no cell job left; each listener runs once.
    Signal<> onListReady;
    // A media handed to the card by an import (also a refused duplicate, which is revealed).
    Signal<Shared<media::Media>> onMediaImported;
    // The import queue has been worked off.
    Signal<> onImportFinished;

    CardMediaListPimpl& pimpl() { return *p_; }

private:
    uniqptr<CardMediaListPimpl> p_;
};

// The ids and kinds the card fetches from "layouts/card/media_list.xml".
gui::LayoutContract mediaListLayoutContract();
// The ids and kinds the card fetches from "layouts/card/media_list_selection_toolbox.xml".
gui::LayoutContract mediaListSelectionToolboxLayoutContract();
// The card's layout, those of its two toolbar popups and its selection toolbox.
void registerMediaListLayoutContracts(gui::LayoutContracts& contracts);
