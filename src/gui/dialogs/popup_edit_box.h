#pragma once
// dialogs::PopupEditBox: the small popup that asks for one line of text: an edit box, CANCEL and
// OK side by side in a floating window at the mouse. The text is too long when it has maxLength
// code points or more; OK then reads "TOO_LONG_NAME" and is disabled. OK or Enter submits the
// text (an empty one cancels unless allowEmpty is set); CANCEL, Escape, the close button and a
// press outside cancel. The submitted text reaches the submit callable through the window's event
// queue, after the popup has closed; a cancellation calls onCancel at once.
//
// The owner keeps the popup and destroys it from onDone (gui::Popup).

#include <string>
#include <string_view>

#include "gui/popups/popup.h"
#include "util/co/task.h"
#include "util/types.h"

class WatcherMaster;

namespace co {
class TaskRunner;
}

namespace gui {
class Button;
class EditBox;
class Flow;
class Widget;
}  // namespace gui

namespace dialogs {

class PopupEditBox final : public gui::Popup {
public:
    struct Params {
        // In code points; a text of maxLength or more is too long.
        u32 maxLength = 0;
        // Translation key of the window title; empty for a window without title bar.
        std::string title{};
        std::string text{};
        Func<void()> onCancel{};
        // An empty text is submitted instead of cancelling.
        bool allowEmpty = false;
        bool password = false;
    };

    // Builds and shows the popup in the parent's window. Raises std::bad_weak_ptr when that
    // window's top widget is being destroyed.
    PopupEditBox(gui::Widget& parent, Params params);
    ~PopupEditBox() override;

    // Receives the submitted text; the call is queued unbound, so the callable must not refer to
    // anything that may be gone by then.
    void setOnSubmit(Func<void(std::string_view)> callback);
    // The same, run only while the owner lives when the queued call comes.
    void setOnSubmit(WatcherMaster& owner, Func<void(std::string_view)> callback);
    // Waits for the submitted text on the runner (the main thread's). A cancellation leaves the
    // task waiting until it is cancelled itself: react to it in onCancel.
    co::Task<std::string> onSubmitCoro(co::TaskRunner& runner);

    bool isTooLong() const;
    // The edit box and OK in the too-long or the normal state.
    void checkLength();
    // Submits the text or cancels, then closes.
    void finish(std::string_view text);

    gui::EditBox* editBox() const { return editBox_; }
    gui::Button* okButton() const { return okButton_; }
    gui::Button* cancelButton() const { return cancelButton_; }

private:
    u32 maxLength_;
    std::string title_;
    std::string text_;
    Func<void()> onCancel_;
    bool allowEmpty_;
    bool password_;
    gui::Flow* row_ = nullptr;
    gui::EditBox* editBox_ = nullptr;
    gui::Button* cancelButton_ = nullptr;
    gui::Button* okButton_ = nullptr;
    Func<void(std::string_view)> onSubmit_;
    // The owner scope of a bound submit callable; empty for an unbound one.
    Shared<Watcher> submitWatcher_;
};

// Code points of UTF-8 text, counted by their lead bytes.
std::size_t countCodePoints(std::string_view utf8);

}  // namespace dialogs
