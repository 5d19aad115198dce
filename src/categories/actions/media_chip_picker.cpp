#include "categories/actions/media_chip_picker.h"

#include "cards/media_list/card_media_list.h"
#include "gui/widgets/window.h"
#include "workspace/workspace.h"

namespace category {

MediaChipPicker::MediaChipPicker(gui::Widget& parent, Workspace& workspace, Func<void(MediaID)> onSelect)
    : onSelect_(std::move(onSelect)) {
    gui::WindowParams window;
    window.title = "SELECT_MEDIA";
    window.size = Vec2f{956.0f, 560.0f};
    window.keepCentred = true;
    gui::Widget& content = open(parent, window, gui::PopupOptions{true, true});
    CardMediaListParams params;
    params.onlyWithTagging = true;
    params.showTrash = false;
    params.rememberFoldedGroups = false;
    card_ = std::make_unique<CardMediaList>(content, workspace, std::move(params));
    card_->setOnMediaSelect(watchers_, [this](MediaID id) {
        if (onSelect_) onSelect_(id);
        closeDeferred();
    });
}

MediaChipPicker::~MediaChipPicker() {
    watchers_.cancelAll();
    card_.reset();
}

}  // namespace category
