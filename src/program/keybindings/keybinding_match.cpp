#include "program/keybindings/keybinding_match.h"

#include <fmt/format.h>

#include "program/keybindings/keybinding_container.h"

bool isShortcutEvent(const WindowEvent& event, bool textInputFocused) {
    const bool keyEvent = event.kind == WindowEventKind::KeyDown || event.kind == WindowEventKind::ControlKey;
    return keyEvent && !textInputFocused;
}

bool matchesStroke(const WindowEvent& event, const KeyStroke& stroke, bool acceptRelease) {
    switch (event.kind) {
        case WindowEventKind::KeyUp:
            if (!acceptRelease) return false;
            [[fallthrough]];
        case WindowEventKind::KeyDown: {
            const u8 flags = event.key.modifiers;
            return !stroke.ctrl() && stroke.key == event.key.key && !(flags & KeyModifier::Ctrl) &&
                   stroke.shift() == bool(flags & KeyModifier::Shift) && stroke.alt() == bool(flags & KeyModifier::Alt);
        }
        case WindowEventKind::ControlKey: {
            const u8 flags = event.control.flags;
            return stroke.ctrl() && stroke.key == event.control.key &&
                   stroke.alt() == bool(flags & ControlKeyFlag::Alt) &&
                   stroke.shift() == bool(flags & ControlKeyFlag::Shift);
        }
        default:
            return false;
    }
}

bool matchesAction(const WindowEvent& event, const KeybindingAction& action) {
    for (const KeyStroke& stroke : action.strokes) {
        if (matchesStroke(event, stroke, false)) return true;
    }
    return false;
}

bool matchStreamShortcut(const WindowEvent& event, const KeybindingContainer& container, u32& index) {
    char name[16];
    for (u32 n = 1; n <= 9; ++n) {
        const auto written = fmt::format_to_n(name, sizeof name, "stream_{}", n);
        if (matchesAction(event, container.findAction(std::string_view(name, written.size)))) {
            index = n - 1;
            return true;
        }
    }
    return false;
}
