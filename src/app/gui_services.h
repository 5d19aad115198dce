#pragma once
// What the toolkit asks of the program through hooks: key names for key-stroke texts, the
// shortcut line of tooltips from the key bindings, and the browser hand-off of links.

struct KeybindingContainer;

namespace app {

// Installs the hooks over these key bindings, replacing another program's.
void installGuiServices(KeybindingContainer& keybindings);
// Ends the hooks when they still use these key bindings (a program restarted in process may
// have installed its own meanwhile).
void removeGuiServices(const KeybindingContainer& keybindings);

}  // namespace app
