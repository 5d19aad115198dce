#pragma once
// The small window of a running clip processing: its status (percentage, speed, cuts found) and
// a CANCEL button. Built in code; ProcessingProgress opens and feeds it.

#include <string>
#include <string_view>

#include "gui/popups/popup.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {
class Button;
class Text;
class Widget;
}  // namespace gui

class ProcessingProgressPopup final : public gui::Popup {
public:
    static constexpr float Width = 300;
    static constexpr float Height = 64;

    // Opens the window over the parent's window: `title` is a translation key; `onCancel` runs
    // when CANCEL is pressed, while this popup lives.
    ProcessingProgressPopup(gui::Widget& parent, std::string title, Func<void()> onCancel);
    ~ProcessingProgressPopup() override;

    void setStatus(const std::string& text);
    gui::Text* statusText() const { return status_; }
    gui::Button* cancelButton() const { return cancel_; }

private:
    std::string title_;
    Func<void()> onCancel_;
    // The button's click stops with the popup.
    WatcherMaster ownWatchers_;
    // Owned by the widget tree.
    gui::Text* status_ = nullptr;
    gui::Button* cancel_ = nullptr;
};

// "{statusLabel}: {percent}% ({fps} FPS)\n{cutsLabel} {cuts}", the labels being the translations
// of "STATUS" and "NUMBER_OF_CUTS_PERFORMED"; the percentage is progress × 100 rounded half away
// from zero, printed in its shortest form.
std::string formatProcessingStatus(std::string_view statusLabel, std::string_view cutsLabel, float progress,
                                   unsigned fps, unsigned cuts);
