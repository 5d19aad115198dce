#pragma once
// The program's shortcut vocabulary: the containers and actions of the key-binding registry
// with their built-in strokes. Every handler looks its actions up by these names.

struct KeybindingContainer;

// Makes `root` the container "root" (empty label, nothing in it) and fills it.
void buildDefaultKeybindings(KeybindingContainer& root);

// Appends the thirteen containers of the default table to the root's children, in order.
void fillDefaultKeybindings(KeybindingContainer& root);

// Appends "stream_1" to "stream_9", bound to the digit keys 1 to 9.
void addStreamActions(KeybindingContainer& container);
