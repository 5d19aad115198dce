#pragma once
// The colour selector's private part. Included only by its own sources.

#include "gui/color/color_selector.h"
#include "gui/event.h"

namespace gui {

class Custom;
class Image;
class Slider;

// The colour field of an open popup, shared by its listener and the hue slider.
struct ColourField {
    bool dragging = false;
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    Vec4f hueStripRect{};
    Custom* area = nullptr;
    Image* field = nullptr;
    Image* marker = nullptr;
    Slider* slider = nullptr;
};

struct ColorSelector::State {
    bool popupOpen = false;
    Weak<Widget> popupWindow;
    Weak<Widget> previewButton;
    Weak<Widget> okButton;
    Weak<Widget> editBox;
    Weak<Widget> paletteParent;
    Weak<Widget> row;
    Weak<Widget> colourButton;
    Weak<Widget> eyedropperButton;
    SignalConnection<float> overlayConnection;
    EventConnection eyedropperEventConnection;
    Vec3f colour{0.99f, 0.99f, 0.99f};
    EventConnection colourFieldConnection;
    Shared<ColourField> field;
    bool hexVisible = true;
    bool popupOnly = false;
    bool withEyedropperButton = false;
    Shared<Watcher> onChangeWatcher;
    Shared<Func<void(Vec3f)>> onChange;
    Shared<Watcher> onPopupCloseWatcher;
    Shared<Func<void(Vec3f)>> onPopupClose;
    Func<void()> onEyedropperStart;
    Func<void()> onEyedropperEnd;
    bool eyedropperActive = false;
    // Declared last, destroyed first: every callback scoped by it stops before the rest goes.
    WatcherMaster watchers;
};

}  // namespace gui
