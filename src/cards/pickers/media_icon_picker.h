#pragma once
// MediaIconPicker: the small popup in which the user ticks the marker icons of one media (a
// smile, a star, a ball of a sport ...). The ticked names are kept in memory while the popup is
// open and written as the media's "icon" metadata rows, in order, when the window closes.

#include <string>
#include <string_view>
#include <vector>

#include "gui/widget_handle.h"
#include "util/co/watcher.h"
#include "util/types.h"
#include "workspace/entity_ids.h"

class Workspace;
namespace gui {
class Widget;
class Window;
}  // namespace gui

class MediaIconPicker {
public:
    explicit MediaIconPicker(Workspace* workspace);
    // Closes an open popup (onClosed runs) without saving it.
    ~MediaIconPicker();
    MediaIconPicker(const MediaIconPicker&) = delete;
    MediaIconPicker& operator=(const MediaIconPicker&) = delete;

    // Closes a popup still open (without saving it), then opens one for the media over `host`.
    void open(gui::Widget& host, MediaID media, Func<void()> onClosed);
    // Removes the window when it is alive, forgets it and runs onClosed.
    void close();
    void closeIfOpen();
    // Replaces the media's "icon" rows by one row per selected name, in order.
    void saveIcons();
    // The toggle of one icon's check box: on appends a name not yet there, off removes it.
    void onIconToggled(std::string_view name, bool on);

    const std::vector<std::string>& icons() const { return icons_; }
    gui::Window* window() const;

private:
    void buildRows(gui::Widget& container);

    WatcherMaster watcher_;
    Func<void()> onClosed_;
    Workspace* workspace_;
    MediaID media_{0};
    std::vector<std::string> icons_;
    gui::WidgetHandle popup_;
};
