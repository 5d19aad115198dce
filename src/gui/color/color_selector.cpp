#include "gui/color/color_selector.h"

#include "gui/color/color_conversions.h"
#include "gui/color/color_selector_state.h"
#include "gui/event.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"

namespace gui {

ColorSelector::ColorSelector(const Shared<Widget>& parent, ColorSelectorOptions options)
    : Widget(parent), state_(std::make_unique<State>()) {
    state_->popupOnly = options.popupOnly;
    state_->withEyedropperButton = options.withEyedropperButton;
    dimensions = {128.0f, 24.0f};
}

ColorSelector::~ColorSelector() {
    closePopup();
    // Hooks on the top widget and the root go before the callbacks they would run.
    state_->eyedropperEventConnection.disconnect();
    state_->overlayConnection.disconnect();
    state_->colourFieldConnection.disconnect();
}

void ColorSelector::init() {
    State& s = *state_;
    if (s.popupOnly) {
        setColor({1.0f, 1.0f, 1.0f}, true);
        openPopup();
        return;
    }
    auto row = makeChild<Flow>(*this);
    row->setDirection(FlowDirection::Right);
    s.row = row;
    auto button = makeChild<Button>(*row);
    button->setBorderRadius(16);
    s.colourButton = button;
    if (s.withEyedropperButton) {
        auto eyedropper = makeChild<Button>(*row);
        eyedropper->setIcon("gui/eyedropper.webp", 0.6f);
        eyedropper->setOnClick(s.watchers, [this] { startEyedropper(); });
        s.eyedropperButton = eyedropper;
    }
    setColor({1.0f, 1.0f, 1.0f}, true);
    button->setOnClick(s.watchers, [this] {
        if (state_->popupOpen) closePopup();
        else openPopup();
    });
}

Button* ColorSelector::colourButton() const {
    return static_cast<Button*>(state_->colourButton.lock().get());
}

Button* ColorSelector::eyedropperButton() const {
    return static_cast<Button*>(state_->eyedropperButton.lock().get());
}

void ColorSelector::setColor(Vec3f color, bool notify) {
    State& s = *state_;
    Button* button = colourButton();
    if (button) {
        if (s.hexVisible) {
            button->setText(colorHexText(color));
            const bool light = (color.x + color.y + color.z) / 3.0f > 0.5f;
            button->setTextColor(light ? Vec4f{0.0f, 0.0f, 0.0f, 1.0f} : Vec4f{1.0f, 1.0f, 1.0f, 1.0f});
        } else {
            button->setText("");
        }
    }
    if (color.x == s.colour.x && color.y == s.colour.y && color.z == s.colour.z) return;
    s.colour = color;
    if (button) button->setBackgroundColor({color.x, color.y, color.z, 1.0f});
    if (notify) runOnChange();
}

void ColorSelector::runOnChange() {
    State& s = *state_;
    if (!s.onChange || !*s.onChange || !s.onChangeWatcher || !s.onChangeWatcher->isValid()) return;
    // Held for the call: the callable may replace itself.
    Shared<Func<void(Vec3f)>> callable = s.onChange;
    (*callable)(s.colour);
}

Vec3f ColorSelector::getColor() const { return state_->colour; }

void ColorSelector::setHexVisible(bool value) {
    state_->hexVisible = value;
    if (!value)
        if (Button* button = colourButton()) button->setText("");
}

bool ColorSelector::isHexVisible() const { return state_->hexVisible; }

void ColorSelector::setOnChange(WatcherMaster& owner, Func<void(Vec3f)> callable) {
    state_->onChangeWatcher = owner.makeWatcher();
    state_->onChange = std::make_shared<Func<void(Vec3f)>>(std::move(callable));
}

void ColorSelector::setOnPopupClose(WatcherMaster& owner, Func<void(Vec3f)> callable) {
    state_->onPopupCloseWatcher = owner.makeWatcher();
    state_->onPopupClose = std::make_shared<Func<void(Vec3f)>>(std::move(callable));
}

void ColorSelector::setOnEyedropperStart(Func<void()> callable) { state_->onEyedropperStart = std::move(callable); }
void ColorSelector::setOnEyedropperEnd(Func<void()> callable) { state_->onEyedropperEnd = std::move(callable); }

void ColorSelector::updateLayout() {
    Widget::updateLayout();
    const float w = dimensions.x;
    const float h = dimensions.y;
    Button* button = colourButton();
    if (Button* eyedropper = eyedropperButton()) {
        if (button) button->setDimensions({w - h, h});
        eyedropper->setDimensions({h, h});
    } else if (button) {
        button->setDimensions({w, h});
    }
}

bool ColorSelector::onEvent(Event& event) {
    const bool handled = Widget::onEvent(event);
    if (!handled && state_->eyedropperActive) invalidate();
    return handled;
}

void bindColorSelector(ColorSelector& selector, WatcherMaster& owner, Observable<Vec3f>& bound,
                       Func<void(Vec3f)> userCallback) {
    selector.setColor(bound.value, true);
    auto user = std::make_shared<Func<void(Vec3f)>>(std::move(userCallback));
    bound.changed.subscribe(selector.state().watchers, [&selector, user](const Vec3f& value) {
        selector.setColor(value, true);
        if (*user) (*user)(value);
    });
    selector.setOnChange(owner, [&bound](Vec3f colour) { bound.set(colour); });
}

}  // namespace gui
