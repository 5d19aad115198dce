#include "cards/media_list/media_listing.h"

#include "cards/media_list/media_list_order.h"
#include "workspace/media/directory.h"
#include "workspace/media_rows.h"

MediaListing listMediaEntries(Workspace& workspace, const Shared<media::Directory>& directory, bool recursive,
                              int sortMode) {
    MediaListing listing;
    if (!directory) {
        listing.entries = std::make_shared<const std::vector<MediaDescription>>();
        return listing;
    }
    std::vector<MediaDescription> rows = recursive ? workspace::mediaListByDirectoryTree(workspace, directory)
                                                   : workspace::mediaListByDirectory(workspace, directory->id());
    listing.grouping = orderMediaEntries(rows, sortMode);
    listing.entries = std::make_shared<const std::vector<MediaDescription>>(std::move(rows));
    return listing;
}
