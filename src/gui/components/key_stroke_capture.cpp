#include "gui/components/key_stroke_capture.h"

#include <fmt/format.h>

#include "gui/event.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/signal.h"

namespace gui {

namespace {

KeyNameLookup& keyNameLookup() {
    static KeyNameLookup lookup;
    return lookup;
}

}  // namespace

void setKeyNameLookup(KeyNameLookup lookup) { keyNameLookup() = std::move(lookup); }

std::string keyStrokeText(const KeyStroke& stroke) {
    std::string text;
    if (stroke.ctrl()) text += "Ctrl+";
    if (stroke.shift()) text += "Shift+";
    if (stroke.alt()) text += "Alt+";
    KeyNameLookup& lookup = keyNameLookup();
    if (lookup) {
        text += lookup(stroke.key);
    } else {
        text += fmt::format("{}", stroke.key);
    }
    return text;
}

void KeyStrokeCapture::build(KeyStrokeCapture& capture, Flow& parent, std::optional<KeyStroke> initial,
                             OnChange onChange) {
    const auto changed = std::make_shared<OnChange>(std::move(onChange));
    capture.stroke = initial;
    KeyStrokeCapture* self = &capture;

    parent.addWatchedListener(capture.keyScope, [self, changed](const Event& event) {
        if (self->idle || event.kind != EventKind::KeyDown || event.key.repeat) return false;
        const u8 modifiers = event.key.modifiers;
        // The Super (GUI) modifier is not part of a stroke.
        self->stroke = KeyStroke::of(event.key.key, modifiers & KeyModifier::Ctrl, modifiers & KeyModifier::Shift,
                                     modifiers & KeyModifier::Alt);
        self->idle = true;
        self->showState();
        if (*changed) (*changed)(self->stroke);
        return true;
    });

    parent.setDirection(FlowDirection::Right);
    capture.button = makeChild<Button>(parent);
    capture.button->setIcon("icons/keyboard.webp", 0.6f);
    capture.button->setAlign(0);
    capture.button->setWidthFromParent(0);
    capture.button->setOnClick(capture.clickScope, [self, changed] {
        if (!self->idle) {
            self->idle = true;
            self->showState();
            return;
        }
        self->button->setTranslation("NONE");
        self->stroke.reset();
        if (*changed) (*changed)(std::nullopt);
        self->idle = false;
        self->showState();
    });
    capture.showState();
}

void KeyStrokeCapture::showState() {
    if (!idle) {
        button->setTranslation(Prompt);
    } else if (stroke) {
        button->setText(keyStrokeText(*stroke));
    } else {
        button->setTranslation("NONE");
    }
}

}  // namespace gui
