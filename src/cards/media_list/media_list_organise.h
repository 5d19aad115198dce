#pragma once
// The media list card's state for organising media: the selection toolbox, the items being
// moved, the running drag, the open menu and popups, and the hooks through which the card reaches
// windows that other parts of the program provide.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cards/media_list/directory_operations.h"
#include "cards/media_list/media_menu_entries.h"
#include "gui/physical_window.h"
#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"
#include "workspace/media_description.h"

class BurnoutText;
struct VideoEncoderWindowHandle;
struct VideoUploaderWindowHandle;
namespace statistics {
class ReportFromTemplateWindow;
}
class CardMediaList;
namespace dialogs {
class PopupEditBox;
}
namespace gui {
class Button;
class ColorSelector;
class Text;
class Widget;
}  // namespace gui
namespace clip {
class Clip;
}
namespace media {
class Media;
}

// The toolbox layout's widgets, in layout-id order.
struct SelectionToolbox {
    bool present = false;
    Weak<gui::Button> buttonUnfold;
    Weak<gui::Text> textItemsSelected;
    Weak<gui::Button> buttonMoveTo;
    Weak<gui::Button> buttonMoveHere;
    Weak<gui::Button> buttonCancelMove;
    Weak<gui::Button> buttonRemove;
    Weak<gui::Button> buttonSelectAllMedia;
    Weak<gui::Button> buttonSelectAllDirectories;
    Weak<gui::Button> buttonDeselectAll;

    // Shows (unfold) or hides the seven folding buttons, at once or animated.
    void setUnfolded(bool unfold, bool immediate);
    void forEachFoldingWidget(const std::function<void(gui::Button&)>& fn) const;
};

// What a media menu acts on, copied when it opens.
struct MediaMenuContext {
    u32 count = 0;
    MediaID clicked{0};
    std::set<MediaID> addressed;
    MediaDescription description;
};

// Windows of other parts of the program that the card opens; each does nothing until the program
// provides it.
struct MediaListHooks {
    // The preview popup with its own player for a loaded media and clip.
    Func<void(const Shared<media::Media>& media, const Shared<clip::Clip>& clip)> openPreviewPopup;
    // Drops the clip of the program's player before a selection is removed.
    Func<void()> releasePlayer;
};

struct MediaListOrganiseState {
    MediaListOrganiseState();
    ~MediaListOrganiseState();

    SelectionToolbox toolbox;
    std::vector<MovingItem> movingItems;
    u32 selectedCount = 0;
    Shared<gui::PhysicalWindow::DragHandle> dragLabel;
    // The cell a left press started on and where: a move beyond a few points starts a drag.
    Weak<gui::Button> pressedButton;
    Vec2f pressPosition{};
    gui::WidgetHandle contextMenu;
    // Directory names; the media rename and montage name share the other slot.
    uniqptr<dialogs::PopupEditBox> namePopup;
    uniqptr<dialogs::PopupEditBox> textPopup;
    Weak<gui::ColorSelector> colorSelector;
    uniqptr<VideoEncoderWindowHandle> renderWindow;
    uniqptr<BurnoutText> burnoutText;
    uniqptr<VideoUploaderWindowHandle> uploaderWindow;
    uniqptr<statistics::ReportFromTemplateWindow> reportWindow;
    MediaListHooks hooks;
    // The root's listener for the end of a drag.
    WatcherMaster dragWatchers;
};
