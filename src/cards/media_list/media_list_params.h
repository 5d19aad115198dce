#pragma once
// CardMediaListParams: the options through which each host tunes the media list card (which
// media it lists, which panes and controls it shows, what it hands back to the host).

#include <set>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

struct CardMediaListParams {
    // Media type numbers; when not empty only these types are listed.
    std::vector<int> mediaTypes;
    // When not empty only these media are listed.
    std::vector<MediaID> mediaIds;
    // Never listed (the video editor puts the montage it edits here).
    std::set<MediaID> excludedMediaIds;
    // File type numbers, consulted only for files and only while mediaTypes is not empty.
    std::vector<u8> fileTypes;
    // Sections of these media types always start unfolded.
    std::vector<int> unfoldedTypes;
    bool onlyWithTagging = false;
    bool hideWithTagging = false;
    bool compact = false;
    bool showDirectories = true;
    bool showMedia = true;
    bool showTree = true;
    bool showList = true;
    bool showTopPane = true;
    bool showTrash = false;
    bool rememberFoldedGroups = true;
    bool allowPreview = false;
    // The card puts its import buttons into the program's top panel. A card inside a dialog
    // leaves the top panel to the screen beneath, which has its own.
    bool topPanelButtons = true;
    // Override the shared settings until the user picks an order in the filter popup.
    Optional<int> sortMode;
    Optional<int> directorySortMode;
    // When set the card shows an add button that hands the selected media here.
    Func<void(std::vector<MediaID>)> onAdd;
};
