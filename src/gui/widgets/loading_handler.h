#pragma once
// gui::LoadingHandler: what a long task holds while a loading overlay covers a widget. The task
// reports progress through it; releasing the last reference removes the overlay, on the GUI
// thread at once (with a short fade-out of the backdrop), from any other thread through the main
// window's event queue. A "CANCEL" button on the overlay is offered when the caller passes a
// cancel callable with a live watcher.
//
// notifyOnError and notifyOnErrorAlt turn a failed task's error text into a toast or a message box.

#include <string>
#include <string_view>

#include "gui/widget.h"
#include "util/co/event_queue.h"
#include "util/co/watcher.h"
#include "util/thread_info.h"

namespace gui {

class Loading;

struct LoadingOptions {
    // The widget to cover; the fallback widget of create when null (and written back).
    Widget* widget = nullptr;
    bool showProgress = false;
    Shared<Watcher> cancelWatcher;
    Func<void()> onCancel;
};

class LoadingHandler {
public:
    explicit LoadingHandler(const Shared<Loading>& overlay);
    ~LoadingHandler();
    LoadingHandler(const LoadingHandler&) = delete;
    LoadingHandler& operator=(const LoadingHandler&) = delete;

    // Covers the widget with an overlay. Raises std::bad_weak_ptr when the widget is not owned by
    // a shared pointer.
    static Shared<LoadingHandler> create(Widget& fallback, LoadingOptions& options);

    // GUI thread only; ignored once the overlay is gone.
    void setProgress(float value);
    // Removes the overlay now (GUI thread) or through the main window's queue; safe to repeat.
    void close();
    Loading* overlay() const;

private:
    Weak<Loading> loading_;
    ThreadId guiThread_;
    Weak<EventQueueImpl<Func<void()>>> queue_;
};

// A toast of kind error: "{title}: {error}", or "Failed to execute task ({title})" without an
// error text; the title is translated and defaults to "ERROR".
void notifyOnError(Widget& anchor, const std::string& error, std::string_view title = {});
// The same text in a modal message box with an OK button, owned by the root's scope.
void notifyOnErrorAlt(Widget& anchor, const std::string& error, std::string_view title = {});
// The text both show.
std::string taskErrorText(const Widget& anchor, const std::string& error, std::string_view title);

}  // namespace gui
