#pragma once
// Synthetic input for widget tests: a headless root (gui_test_support.h) driven with pointer,
// keyboard and text events as the window layer would deliver them, plus the clock and tick.
// Every helper first draws a frame, so hit tests see the positions of the last draw.

#include <string_view>

#include "gui/event.h"
#include "gui/gui_test_support.h"
#include "util/co/event_queue.h"

namespace gui_test {

class SyntheticEvents : public RootFixture {
protected:
    // The root with the theme colours the controls read.
    void SetUp() override {
        resources["gui/color_themes/default.json"] =
            R"({"text": "#f0f0f0", "clickable": "#3a3f4b", "accent": "#4aa3ff", "background": "#1e2128",
                "selection": "#2f6db5", "placeholder": "#808080"})";
        makeRoot();
    }

    // The centre of the widget as drawn last, in window points.
    static Vec2f centreOf(const gui::Widget& widget) { return widget.cachedPosition + widget.dimensions * 0.5f; }

    bool pointer(gui::EventKind kind, Vec2f at, i32 button = 0) {
        return send(gui::Event::pointer(kind, static_cast<i32>(at.x), static_cast<i32>(at.y), button));
    }
    bool hover(Vec2f at) {
        frame();
        root->tick();
        return pointer(gui::EventKind::MouseMove, at);
    }
    bool press(Vec2f at, i32 button = MouseButton::Left) {
        hover(at);
        return pointer(gui::EventKind::MouseDown, at, button);
    }
    bool release(Vec2f at, i32 button = MouseButton::Left) {
        frame();
        return pointer(gui::EventKind::MouseUp, at, button);
    }
    // Move, press and release at the point.
    void clickAt(Vec2f at, i32 button = MouseButton::Left) {
        press(at, button);
        release(at, button);
    }
    void click(const gui::Widget& widget, i32 button = MouseButton::Left) {
        frame();
        clickAt(centreOf(widget), button);
    }
    // Press at from, `steps` motions along the line (each in a tick of its own), release at to.
    void drag(Vec2f from, Vec2f to, int steps = 4, i32 button = MouseButton::Left) {
        press(from, button);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            hover(from + (to - from) * t);
        }
        release(to, button);
    }

    // A key press (and its release), as key codes of util/sdl/keys.h.
    bool key(u8 code, u8 modifiers = 0) {
        const bool handled = send(gui::Event::keyPress(code, modifiers));
        gui::Event up = gui::Event::of(gui::EventKind::KeyUp);
        up.key = {0, code, modifiers};
        send(up);
        return handled;
    }
    // A Ctrl shortcut as the window delivers it (kind 14), with ControlKeyFlag bits.
    bool shortcut(u8 code, u8 flags = 0) {
        gui::Event event = gui::Event::of(gui::EventKind::ControlKey);
        event.control = {code, flags};
        return send(event);
    }
    // Committed text, in pieces that fit one event.
    void type(std::string_view text) {
        while (!text.empty()) {
            std::size_t n = std::min<std::size_t>(text.size(), WindowEventTextCapacity);
            while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
            gui::Event event = gui::Event::of(gui::EventKind::TextInput);
            text.substr(0, n).copy(event.text.text, n);
            event.text.text[n] = 0;
            send(event);
            text.remove_prefix(n);
        }
    }
    // An input-method composition update (kind 12).
    void compose(std::string_view text, i32 start = 0, i32 length = 0) {
        gui::Event event = gui::Event::of(gui::EventKind::TextEditing);
        const std::size_t n = std::min<std::size_t>(text.size(), WindowEventTextCapacity);
        text.substr(0, n).copy(event.text.text, n);
        event.text.text[n] = 0;
        event.text.start = start;
        event.text.length = length;
        send(event);
    }

    // Moves the injected clock on.
    void advanceMs(u64 ms) { nowUs += ms * 1000; }
    // Runs the calls posted to the main window's queue.
    void runPosted() { gui::runQueue(*mainWindow().eventQueue()); }
};

}  // namespace gui_test
