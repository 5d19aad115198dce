#pragma once
// The news window: an 816-unit wide window titled "NEWS" over the program's content, showing one
// news item at a time (news_window_manager.h). The program keeps at most one, in a holder that is
// empty while none is open; it opens from the menu bar's news entry, and by itself at start-up
// when the service announces news the user has not seen. Main thread only.

#include "app/services/news_window_manager.h"
#include "gui/widget_handle.h"
#include "util/types.h"

namespace app {
class Program;
}
namespace gui {
class Widget;
class Window;
}  // namespace gui

namespace news {

class NewsWindow {
public:
    NewsWindow() = default;
    // Takes the window out of the tree, then drops the manager with every reply on its way.
    ~NewsWindow();
    NewsWindow(const NewsWindow&) = delete;
    NewsWindow& operator=(const NewsWindow&) = delete;

    // Null while the window is not (yet) built.
    NewsManager* manager() const { return manager_.get(); }
    // The window while it is in the tree; null otherwise.
    Shared<gui::Window> window() const;

private:
    friend void openWindowOn(gui::Widget& top, NewsSource source, uniqptr<NewsWindow>& holder);

    gui::WidgetHandle window_;
    uniqptr<NewsManager> manager_;
};

// Replaces the window the holder holds, if any, by a new one on `top`; the window's close button
// empties the holder. Raises what the manager raises (the holder is then empty again).
void openWindowOn(gui::Widget& top, NewsSource source, uniqptr<NewsWindow>& holder);

// The same on the program's GUI root, with the program's event queue and the news service under
// the update service's address of its settings. Nothing without a GUI root.
void openWindow(app::Program& program, uniqptr<NewsWindow>& holder);

// The requests' source of the program: its event queue and the news base of its settings.
NewsSource programNewsSource(app::Program& program);

}  // namespace news
