#include "app/gui_services.h"

#include <string>

#include "gui/components/key_stroke_capture.h"
#include "gui/open_url.h"
#include "gui/widgets/tooltip.h"
#include "program/key_names.h"
#include "program/keybindings/keybinding_action.h"
#include "program/keybindings/keybinding_container.h"
#include "util/dialogs/child_process.h"
#include "util/log.h"

namespace app {

namespace {

// The desktop's opener gets the address as one argument, never through a shell; it hands the
// address over and returns (a browser it starts is not its child).
bool openWithDesktop(const std::string& url) {
    ChildProcess opener;
    if (!opener.start({"xdg-open", url})) {
        log::write(log::Warn, "Cannot start xdg-open");
        return false;
    }
    if (!opener.waitFinished(5000)) log::write(log::Warn, "xdg-open did not finish in time");
    return true;
}

const KeybindingContainer* installedKeybindings = nullptr;

}  // namespace

void installGuiServices(KeybindingContainer& keybindings) {
    gui::setKeyNameLookup([](Key key) { return getKeyName(key); });
    gui::setTooltipShortcutLookup([&keybindings](std::string_view path) -> std::optional<std::string> {
        const KeybindingAction* action = keybindings.findActionByPath(path);
        if (!action) return std::nullopt;
        std::string text;
        for (const KeyStroke& stroke : action->strokes) {
            if (!text.empty()) text += ", ";
            text += gui::keyStrokeText(stroke);
        }
        return text;
    });
    gui::setUrlOpener(&openWithDesktop);
    installedKeybindings = &keybindings;
}

void removeGuiServices(const KeybindingContainer& keybindings) {
    if (installedKeybindings != &keybindings) return;
    installedKeybindings = nullptr;
    gui::setKeyNameLookup({});
    gui::setTooltipShortcutLookup({});
    gui::setUrlOpener({});
}

}  // namespace app
