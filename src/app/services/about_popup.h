#pragma once
// The About popup: what the running program is built from. The FFmpeg libraries' licence
// statements and build configurations, the commit, the licence texts of the libraries and fonts,
// and on request every codec, every container format and every OpenGL extension (the last also
// copied to the clipboard). A popup window over the main window; the category stays unchanged.

#include <string>
#include <vector>

#include "gui/popups/popup.h"
#include "util/co/watcher.h"

namespace gui {
class Button;
class Flow;
class Widget;
}  // namespace gui

namespace gui {
struct LayoutContract;
}  // namespace gui

namespace app {

class Program;

class PopupAbout final : public gui::Popup {
public:
    // Raises "Cannot fetch element {}" when the layout lacks a required element; the window is
    // gone again by then.
    PopupAbout(gui::Widget& parent, Program& program);
    ~PopupAbout() override;

private:
    Program* program_;
    // Declared last: the buttons' callbacks stop before the window goes.
    WatcherMaster watchers_;
};

// "[DEC/ENC] name: long name" per codec that decodes or encodes, sorted.
std::vector<std::string> codecLines();
// "[DEMUX] name: long name" and "[MUX] name: long name", sorted.
std::vector<std::string> formatLines();

// The widgets the about popup fetches from its layout (gui/layout/layout_contract.h).
gui::LayoutContract aboutPopupLayoutContract();

}  // namespace app
