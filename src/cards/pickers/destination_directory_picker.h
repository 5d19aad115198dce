#pragma once
// gui::openDestinationDirectoryPicker: asks where in the workspace's media tree new media go,
// with a context menu of two choices: a new directory (its name asked in a text popup, made under
// the directory the media list last showed) or an existing one (the target-directory dialog).
// The menu, the popup and the dialog live in holders of the caller, who decides how long they
// may stay open.

#include <string>
#include <string_view>

#include "util/types.h"

class MediaDirCreatorDialog;
class WatcherMaster;
class Workspace;
namespace dialogs {
class PopupEditBox;
}
namespace media {
class Directory;
}

namespace gui {

class Widget;
class WidgetHandle;

struct DestinationDirectoryRequest {
    // Scope of the menu's choice callback and of the name popup's close callback.
    WatcherMaster* watchers = nullptr;
    Workspace* workspace = nullptr;
    // The caller's slot for its one open context menu.
    WidgetHandle* menuHandle = nullptr;
    uniqptr<dialogs::PopupEditBox>* namePopupSlot = nullptr;
    uniqptr<MediaDirCreatorDialog>* dialogSlot = nullptr;
    // The popup opens over it; its top widget hosts the dialog, its root the menu.
    Widget* parent = nullptr;
    // The menu's title row: 0 a plain destination, 1 the placement of a montage, else empty.
    i32 mode = 0;
    std::string defaultName;
    std::string_view nameTitleKey;
    Func<void(Shared<media::Directory>)> onChosen;
};

// Entry ids of the menu.
inline constexpr u32 DestinationMenuTitle = 1;
inline constexpr u32 DestinationMenuNewDirectory = 2;
inline constexpr u32 DestinationMenuExistingDirectory = 3;

// Opens the menu and returns at once; onChosen is called later with the new or chosen directory,
// or never when the user backs out or the caller goes first.
void openDestinationDirectoryPicker(DestinationDirectoryRequest request);

}  // namespace gui
