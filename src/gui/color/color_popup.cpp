// The colour popup: a small window with the preview, the hex entry, OK, the eyedropper and a
// palette of 40 colours that settle in a cascade, loaded from "gui/color_selector.xml".

#include <algorithm>

#include "gui/color/color_conversions.h"
#include "gui/color/color_selector.h"
#include "gui/color/color_selector_state.h"
#include "gui/layout/layout_contract.h"
#include "gui/layout/xml_layout.h"
#include "gui/physical_window.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/window.h"

namespace gui {

const u32 ColorPalette[40] = {
    0xFC5C65, 0xFD9644, 0xFED330, 0x26DE81, 0x2BCBBA,  //
    0xEB3B5A, 0xFA8231, 0xF7B731, 0x20BF6B, 0x0FB9B1,  //
    0xC1304A, 0xC46626, 0xB38423, 0x189151, 0x0B827D,  //
    0x912538, 0x884619, 0x8F661B, 0x106236, 0x075350,  //
    0x45AAF2, 0x4B7BEC, 0xA55EEA, 0x778CA3, 0xFFFFFF,  //
    0x2D98DA, 0x3867D6, 0x8854D0, 0x4B6584, 0xC7CFDC,  //
    0x2377AA, 0x2D53AD, 0x6F45AA, 0x3A4E66, 0x686F7A,  //
    0x175478, 0x1D3772, 0x4B2E74, 0x202B39, 0x000000,
};

namespace {

constexpr std::string_view ColorPopupLayout = "gui/color_selector.xml";

constexpr Vec2f SwatchSize{36.5f, 22.0f};

template <class T>
T* alive(const Weak<Widget>& widget) {
    return static_cast<T*>(widget.lock().get());
}

void addSwatches(ColorSelector& selector, Flow& palette, WatcherMaster& watchers) {
    float cascade = 0.0f;
    for (const u32 packed : ColorPalette) {
        cascade += 0.8f;
        const u32 r = (packed >> 16) & 0xFF, g = (packed >> 8) & 0xFF, b = packed & 0xFF;
        const Vec3f colour{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f};
        auto swatch = makeChild<Button>(palette);
        swatch->setDimensions(SwatchSize);
        swatch->setBackgroundColor({colour.x, colour.y, colour.z, 0.0f});
        swatch->setOnClick(watchers, [&selector, colour] { selector.pickSwatch(colour); });
        Button* button = swatch.get();
        const auto settle = [button](float t) {
            const Vec4f bg = button->backgroundColor();
            button->setBackgroundColor({bg.x, bg.y, bg.z, std::clamp((t - 0.8f) * 5.0f, 0.0f, 1.0f)});
            button->setDimensions({SwatchSize.x, SwatchSize.y * t});
            if (Shared<Widget> parent = button->parent.lock()) parent->markDirty();
        };
        if (PhysicalWindow* window = swatch->getPhysicalWindow())
            window->addTimer(button, Easing::OutBack, static_cast<u32>(cascade) + 3, settle, 0, false);
        else
            settle(1.0f);
        // Black would vanish on the dark frame.
        if (r + g + b < 16) {
            swatch->setBorderColor({1.0f, 1.0f, 1.0f, 0.25f});
            swatch->setBorderEnabled(true);
            swatch->setBorderWidth(1);
        }
    }
    palette.markDirty();
}

}  // namespace

bool ColorSelector::isPopupOpen() const { return state_->popupOpen; }
Window* ColorSelector::popupWindow() const { return alive<Window>(state_->popupWindow); }

void ColorSelector::openPopup() {
    State& s = *state_;
    if (s.popupOpen) return;
    Widget* top = getTopWidget();
    if (!top) return;
    s.popupOpen = true;

    WindowParams params;
    params.resizable = false;
    params.size = PopupSize;
    params.title = "SELECT_COLOR";
    auto window = std::make_shared<Window>(top->shared_from_this(), std::move(params));
    window->init();
    top->addChild(window);
    s.popupWindow = window;
    window->placeAtMouse();
    if (Root* r = root.get()) {
        const Vec2f m = r->getMousePos();
        const Vec2f size = top->dimensions;
        window->setPosition({m.x < size.x * 0.5f ? m.x : m.x - PopupSize.x, m.y < size.y * 0.5f ? m.y : m.y - PopupSize.y});
    }

    Widget& content = *window->getContent();
    content.clearChildren();
    XmlLayout layout = loadLayout(content, ColorPopupLayout);
    Shared<Button> preview = layout.get<Button>("button_color");
    Shared<Button> ok = layout.get<Button>("button_ok");
    Shared<EditBox> edit = layout.get<EditBox>("editbox");
    Shared<Button> eyedropper = layout.get<Button>("button_eyedropper");
    Shared<Flow> palette = layout.get<Flow>("color_palette_parent");
    s.previewButton = preview;
    s.okButton = ok;
    s.editBox = edit;
    s.paletteParent = palette;

    refreshPopup(true);
    edit->setOnChange(s.watchers, [this] { applyHexText(); });
    edit->setOnSubmit(s.watchers, [this] {
        applyHexText();
        closePopup();
    });
    ok->setOnClick(s.watchers, [this] { closePopup(); });
    eyedropper->setOnClick(s.watchers, [this] { startEyedropper(); });
    window->setOnClose([weak = Weak<Widget>(weak_from_this())](bool) {
        auto self = std::static_pointer_cast<ColorSelector>(weak.lock());
        if (self && !self->isEyedropperActive()) self->closePopup();
    });

    palette->clearChildren();
    palette->setDirection(FlowDirection::BoxRight);
    palette->setRepositionChildren(true);
    addSwatches(*this, *palette, s.watchers);
    preview->setOnClick(s.watchers, [this] { showColourField(); });
}

void ColorSelector::closePopup() {
    State& s = *state_;
    if (s.eyedropperActive) endEyedropper();
    if (!s.popupOpen) return;
    s.popupOpen = false;
    s.colourFieldConnection.disconnect();
    s.field.reset();
    if (Shared<Widget> window = s.popupWindow.lock()) {
        if (!window->parent.expired()) window->removeFromParent();
    }
    s.popupWindow.reset();
    if (s.onPopupClose && *s.onPopupClose && s.onPopupCloseWatcher && s.onPopupCloseWatcher->isValid()) {
        Shared<Func<void(Vec3f)>> callable = s.onPopupClose;
        (*callable)(s.colour);
    }
}

void ColorSelector::refreshPopup(bool updateText) {
    State& s = *state_;
    if (Button* preview = alive<Button>(s.previewButton)) preview->setBackgroundColor({s.colour.x, s.colour.y, s.colour.z, 1.0f});
    if (!updateText) return;
    if (EditBox* edit = alive<EditBox>(s.editBox)) edit->setText(colorHexText(s.colour), false);
}

void ColorSelector::applyHexText() {
    State& s = *state_;
    EditBox* edit = alive<EditBox>(s.editBox);
    if (!edit) return;
    std::string text = edit->getText();
    if (!text.empty() && text.front() != '#') text.insert(text.begin(), '#');
    Root* r = root.get();
    if (const std::optional<Vec3f> colour = parseHexColor(text)) {
        setColor(*colour, true);
        refreshPopup(false);
        if (r) edit->setBgColor(r->getColorVec4("clickable"));
    } else if (r) {
        edit->setBgColor(r->getColorVec4("red_semitransparent"));
    }
}

void ColorSelector::pickSwatch(Vec3f color) {
    setColor(color, true);
    refreshPopup(true);
    closePopup();
}

LayoutContract colorPopupLayoutContract() {
    return {std::string(ColorPopupLayout),
            {
                {"button_color", WidgetType::Button},
                {"button_ok", WidgetType::Button},
                {"editbox", WidgetType::EditBox},
                {"button_eyedropper", WidgetType::Button},
                {"color_palette_parent", WidgetType::Flow},
            }};
}

}  // namespace gui
