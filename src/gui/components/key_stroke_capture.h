#pragma once
// gui::KeyStrokeCapture: the control with which the user assigns one keyboard shortcut, a button
// with a keyboard icon showing the current stroke ("Ctrl+Shift+k"), "NONE" when there is none, or a
// prompt while it waits for a key. A click clears the stroke and starts waiting; the next key
// pressed becomes the stroke and goes to the owner's change callback. Automatic repeats and keys
// pressed while not waiting pass on to the rest of the window.
//
// The record is a member of its owner (a card, an editor) and must stay at its address once
// built: the callbacks reach it through its two scopes, which end with it.

#include <optional>
#include <string>
#include <string_view>

#include "program/keybindings/key_stroke.h"
#include "util/co/watcher.h"
#include "util/types.h"

namespace gui {

class Button;
class Flow;

// The text of a key's name ("a", "f1", "escape" ...). The program sets it to its key-name table
// when it starts; without it a key shows as its code.
using KeyNameLookup = Func<std::string_view(Key key)>;
void setKeyNameLookup(KeyNameLookup lookup);

// "Ctrl+", "Shift+", "Alt+" as set, in that order, then the key's name.
std::string keyStrokeText(const KeyStroke& stroke);

class KeyStrokeCapture {
public:
    using OnChange = Func<void(std::optional<KeyStroke>)>;

    // The prompt while waiting for a key (translated, with its colour marks).
    static constexpr std::string_view Prompt = "\xC2\xA7#FFE000;${PRESS_KEY} \xC2\xA7#FFFFFF;[Ctrl/Alt/Shift]";

    // Builds the button into the parent (made a row) and listens for keys that reach the parent.
    // Set `idle` before: false starts waiting at once.
    static void build(KeyStrokeCapture& capture, Flow& parent, std::optional<KeyStroke> initial, OnChange onChange);

    WatcherMaster clickScope;
    // True: showing the stroke or "NONE"; false: waiting for a key.
    bool idle = true;
    std::optional<KeyStroke> stroke;
    WatcherMaster keyScope;
    Shared<Button> button;

private:
    void showState();
};

}  // namespace gui
