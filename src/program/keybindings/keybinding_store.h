#pragma once
// The user's key bindings in the preferences: the whole container tree with only the changed
// actions, as compact JSON under the key "keybindings".

class PreferencesDb;
struct KeybindingContainer;

// Replaces the stored text with the registry's current delta.
void saveKeybindings(const KeybindingContainer& root, PreferencesDb& preferences);

// Applies the stored text, if any. Text that does not parse, or whose root is not the registry
// root, changes nothing and shows nothing; usable parts of a partly unusable text are applied.
void loadKeybindings(KeybindingContainer& root, PreferencesDb& preferences);
