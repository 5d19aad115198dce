#pragma once
// The media list card's preview entry, as the screens that embed the card show it: the media's
// clip played in the tag edit popup's clip mode, one popup per screen.

#include "util/types.h"

class CardMediaList;
class PlayerHost;
class TagEditPopup;
class WatcherMaster;
class Workspace;

namespace category {

// Sets the card's preview hook to open the popup into `slot`; `owner` and `slot` outlive the card.
void connectMediaPreview(CardMediaList& card, WatcherMaster& owner, uniqptr<TagEditPopup>& slot, PlayerHost& host,
                         Workspace& workspace);

}  // namespace category
