#pragma once
// Stands in for the select media dialog until it is built: a window with the media list card
// listing the media that have a tagging; a click on a media chooses it and closes the window.

#include "gui/popups/popup.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class CardMediaList;
class Workspace;

namespace category {

class MediaChipPicker final : public gui::Popup {
public:
    MediaChipPicker(gui::Widget& parent, Workspace& workspace, Func<void(MediaID)> onSelect);
    ~MediaChipPicker() override;

private:
    Func<void(MediaID)> onSelect_;
    uniqptr<CardMediaList> card_;
    WatcherMaster watchers_;
};

}  // namespace category
