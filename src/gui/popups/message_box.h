#pragma once
// Message boxes: dialog boxes that wait for the user. An information box with an OK button, and
// a yes/no question answered through a callable or awaited from a coroutine. The box is removed
// by its answer.

#include <string>
#include <string_view>

#include "gui/popups/notification_title.h"
#include "util/co/task.h"
#include "util/types.h"

class WatcherMaster;

namespace co {
class TaskRunner;
}

namespace gui {

class Widget;

struct MessageBoxYesNoParams {
    NotificationTitle title = NotificationTitle::QUESTION;
    // The box keeps its own copy; the viewed text only has to live until the box is made.
    std::string_view text;
    // Label keys of the two buttons, whose answer keys stay "YES" and "NO".
    std::string yesLabel = "YES";
    std::string noLabel = "NO";
};

// An information box with the OK button on the anchor's window; any answer removes it.
void createMessageBox(Widget& anchor, WatcherMaster& watcherMaster, NotificationTitle title, std::string_view text);
// A yes/no box; onResult gets true for YES and false otherwise while the master lives, then the
// box is removed.
void createMessageBoxYesNo(Widget& anchor, WatcherMaster& watcherMaster, Func<void(bool)> onResult,
                           const MessageBoxYesNoParams& params);
// The same awaited: completes with the answer. Must be awaited on a runner of the GUI thread. A
// cancelled task ends with the cancellation (never with false) and its box goes away.
co::Task<bool> createMessageBoxYesNoCoro(Widget& anchor, co::TaskRunner& runner, MessageBoxYesNoParams params);
co::Task<bool> createMessageBoxYesNoCoro(Widget& anchor, co::TaskRunner& runner, NotificationTitle title,
                                         std::string_view text);

}  // namespace gui
