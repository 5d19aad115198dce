#include "categories/media_list/media_preview.h"

#include <exception>

#include "cards/media_list/card_media_list.h"
#include "cards/media_list/card_media_list_private.h"
#include "cards/tag_edit_popup/tag_edit_popup.h"
#include "util/log.h"

namespace category {

void connectMediaPreview(CardMediaList& card, WatcherMaster& owner, uniqptr<TagEditPopup>& slot, PlayerHost& host,
                         Workspace& workspace) {
    card.pimpl().organise.hooks.openPreviewPopup = [&owner, &slot, &host, &workspace](
                                                       const Shared<media::Media>&, const Shared<clip::Clip>& clip) {
        TagEditPopupOptions options;
        options.autoplay = true;
        try {
            TagEditPopup::open(owner, slot, host, workspace, clip, options, false);
        } catch (const std::exception& error) {
            log::write(log::Error, "Media preview: {}", error.what());
        }
    };
}

}  // namespace category
