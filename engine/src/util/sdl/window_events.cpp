// Window::handleEvent: SDL events to the program's window events.

#include <cstring>

#include "util/log.h"
#include "util/sdl/keys.h"
#include "util/sdl/utf8_cut.h"
#include "util/sdl/window.h"
#include "util/sdl/window_state.h"

namespace {

u8 keyModifiers(Uint16 mod) {
    u8 bits = 0;
    if (mod & KMOD_CTRL) bits |= KeyModifier::Ctrl;
    if (mod & KMOD_ALT) bits |= KeyModifier::Alt;
    if (mod & KMOD_GUI) bits |= KeyModifier::Gui;
    if (mod & KMOD_SHIFT) bits |= KeyModifier::Shift;
    return bits;
}

// SDL's text cut to the record's capacity at a code point boundary, zero-terminated. The source
// is read no further than its array, terminated or not.
template <std::size_t N>
void copyText(char (&destination)[WindowEventTextCapacity + 1], const char (&text)[N]) {
    const std::string_view source(text, strnlen(text, N));
    const std::size_t length = utf8PrefixLength(source, WindowEventTextCapacity);
    std::memcpy(destination, source.data(), length);
    destination[length] = '\0';
}

}  // namespace

bool Window::handleEvent(const SDL_Event& event) {
    State& s = *state_;
    switch (event.type) {
        case SDL_QUIT:
            if (!s.closeEnabled) return false;
            emitEvent(WindowEvent::make(WindowEventKind::Close));
            return true;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!s.closeEnabled) return false;
                    emitEvent(WindowEvent::make(WindowEventKind::Close));
                    return true;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                case SDL_WINDOWEVENT_HIDDEN:  // the nearest SDL2 has to "occluded"
                    onResized();
                    s.minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                  event.window.event == SDL_WINDOWEVENT_HIDDEN;
                    if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                        onResized();
                        emitEvent(WindowEvent::make(WindowEventKind::DisplayChanged));
                    }
                    sendResized();
                    return false;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (s.minimized) {
                        s.minimized = false;
                        log::write(log::Trace, "Window restored");
                    }
                    emitEvent(WindowEvent::make(WindowEventKind::Exposed));
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    emitEvent(WindowEvent::make(WindowEventKind::FocusLost));
                    return false;
                default:
                    return false;
            }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const u8 key = keyFromKeycode(event.key.keysym.sym);
            if (key == 0) return false;
            const Uint16 mod = event.key.keysym.mod;
            if (event.type == SDL_KEYDOWN && (mod & KMOD_CTRL)) {
                WindowEvent control = WindowEvent::make(WindowEventKind::ControlKey);
                control.control.key = key;
                control.control.flags = static_cast<u8>(((mod & KMOD_ALT) ? ControlKeyFlag::Alt : 0) |
                                                        ((mod & KMOD_SHIFT) ? ControlKeyFlag::Shift : 0));
                emitEvent(control);
            }
            WindowEvent out =
                WindowEvent::make(event.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp);
            out.key.repeat = event.key.repeat ? 1 : 0;
            out.key.key = key;
            out.key.modifiers = keyModifiers(mod);
            emitEvent(out);
            return false;
        }

        case SDL_TEXTEDITING: {
            WindowEvent out = WindowEvent::make(WindowEventKind::TextEditing);
            copyText(out.text.text, event.edit.text);
            out.text.start = event.edit.start;
            out.text.length = event.edit.length;
            emitEvent(out);
            return false;
        }

        case SDL_TEXTINPUT: {
            // Ctrl and GUI chords are shortcuts, not text; AltGr (right Alt) produces text even
            // where it is reported together with Ctrl.
            const SDL_Keymod mod = SDL_GetModState();
            if ((mod & (KMOD_CTRL | KMOD_GUI)) && !(mod & KMOD_RALT)) return false;
            WindowEvent out = WindowEvent::make(WindowEventKind::TextInput);
            copyText(out.text.text, event.text.text);
            emitEvent(out);
            return false;
        }

        case SDL_MOUSEMOTION:
            emitEvent(WindowEvent::mouseEvent(WindowEventKind::MouseMove, event.motion.x, event.motion.y));
            return false;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            emitEvent(WindowEvent::mouseEvent(
                event.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::MouseDown : WindowEventKind::MouseUp,
                event.button.x, event.button.y, mouseButtonFromSdl(event.button.button)));
            return false;

        case SDL_MOUSEWHEEL: {
            WindowEvent out = WindowEvent::make(WindowEventKind::MouseWheel);
            out.wheel = {event.wheel.preciseX, event.wheel.preciseY};
            emitEvent(out);
            return false;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised finger coordinates to window points, the unit of mouse events.
            const i32 x = static_cast<i32>(static_cast<float>(s.pointWidth) * event.tfinger.x);
            const i32 y = static_cast<i32>(static_cast<float>(s.pointHeight) * event.tfinger.y);
            TouchEmulation::Output out;
            if (event.type == SDL_FINGERDOWN) {
                out = s.touch.fingerDown(x, y, static_cast<i64>(s.nowMs()));
            } else if (event.type == SDL_FINGERMOTION) {
                out = s.touch.fingerMotion(x, y);
            } else {
                out = s.touch.fingerUp(x, y, static_cast<i64>(s.nowMs()));
            }
            for (int i = 0; i < out.count; ++i) emitEvent(out.events[i]);
            return false;
        }

        case SDL_DROPBEGIN:
            s.pendingDrops.clear();
            return false;

        case SDL_DROPFILE:
            // The path is kept byte for byte: on POSIX a backslash is part of a file name.
            if (event.drop.file) s.pendingDrops.emplace_back(event.drop.file);
            return false;

        case SDL_DROPCOMPLETE:
            for (const std::string& path : s.pendingDrops) {
                WindowEvent out = WindowEvent::make(WindowEventKind::FileDropped);
                out.drop.path = path.c_str();
                emitEvent(out);
            }
            return false;

        default:
            return false;
    }
}
