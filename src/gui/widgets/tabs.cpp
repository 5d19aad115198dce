#include "gui/widgets/tabs.h"

#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "util/error.h"

namespace gui {

namespace {

constexpr i32 kAlignLeft = 0;
constexpr i32 kAlignCentre = 1;

}  // namespace

Tabs::Tabs(const Shared<Widget>& parent) : Widget(parent) {}

Tabs::~Tabs() {
    // The click handlers go first, then the records; the children go with the base.
    watcherMaster_.cancelAll();
    tabs_.clear();
}

void Tabs::init() {
    Widget::init();
    bar_ = makeChild<Flow>(*this).get();
    vertical_ = false;
    bar_->setDirection(FlowDirection::Right);
    bar_->setSpacing(Spacing);
    alignButtons(kAlignCentre);
    if (Root* r = root.get()) accentColor_ = r->getColorVec4("accent");
}

void Tabs::alignButtons(i32 alignment) {
    for (Tab& tab : tabs_) {
        if (Shared<Button> button = tab.button.lock()) button->setAlign(alignment);
    }
}

Tabs::Tab* Tabs::addTab(std::string_view label, std::string_view name) {
    Tab& tab = tabs_.emplace_back(Tab{std::string(label), std::string(name), {}});
    if (!bar_) return &tab;
    Shared<Button> button = makeChild<Button>(*bar_);
    button->setAlign(kAlignCentre);
    if (!label.empty()) button->setTranslation(label);
    tab.button = button;
    return &tab;
}

void Tabs::setTabCallback(WatcherMaster& owner, Tab* tab, Func<void()> onSelect, bool select) {
    Shared<Button> button = tab ? tab->button.lock() : nullptr;
    if (!button) return;
    button->setOnClick(watcherMaster_,
                       [this, tab, ownerAlive = owner.makeWatcher(), callback = std::move(onSelect)]() mutable {
                           activateTab(tab);
                           invalidate();
                           if (ownerAlive->isValid() && callback) callback();
                       });
    if (select) activateTab(tab);
}

Button* Tabs::addTabWithCallback(WatcherMaster& owner, std::string_view label, Func<void()> onSelect, bool select) {
    Tab* tab = addTab(label, "");
    setTabCallback(owner, tab, std::move(onSelect), select);
    return tab->button.lock().get();
}

Tabs::Tab* Tabs::getTab(std::string_view name) {
    for (Tab& tab : tabs_) {
        if (tab.name == name) return &tab;
    }
    throwErrorText("Cell {} not found", name);
}

void Tabs::selectTab(std::string_view name) {
    for (Tab& tab : tabs_) {
        if (tab.name == name && &tab != selected_) {
            activateTab(&tab);
            return;
        }
    }
}

void Tabs::selectTabByButton(const Button* button) {
    for (Tab& tab : tabs_) {
        if (tab.button.lock().get() == button && &tab != selected_) {
            activateTab(&tab);
            return;
        }
    }
}

void Tabs::activateTab(Tab* tab) {
    if (Shared<Button> button = tab ? tab->button.lock() : nullptr) {
        button->setAccent(true);
        if (button->hasText()) button->setFont("thick");
    }
    selected_ = tab;
    for (Tab& other : tabs_) {
        if (&other == tab) continue;
        Shared<Button> button = other.button.lock();
        if (!button) continue;
        button->setAccent(false);
        if (button->hasText()) button->setTextColor(accentColor_);
    }
}

void Tabs::setVerticalMode(bool value) {
    vertical_ = value;
    if (bar_) {
        bar_->setDirection(value ? FlowDirection::Down : FlowDirection::Right);
        bar_->setSpacing(Spacing);
    }
    alignButtons(value ? kAlignLeft : kAlignCentre);
}

void Tabs::updateLayout() {
    Widget::updateLayout();
    const Vec2f available = availableSize(true).size;
    if (vertical_) {
        setDimensions(available);
    } else {
        float height = available.y;
        if (maxHeight && height > *maxHeight) height = *maxHeight;
        setDimensions({available.x, height});
    }

    if (vertical_) {
        buttonSize_ = {dimensions.x, buttonWidth_};
    } else if (!autoButtonWidth_) {
        buttonSize_ = {buttonWidth_, dimensions.y};
    } else {
        if (tabs_.empty()) return;
        const auto count = static_cast<float>(tabs_.size());
        buttonWidth_ = (dimensions.x - Spacing * (count - 1.0f)) / count;
        buttonSize_ = {buttonWidth_, dimensions.y};
    }
    if (parent.expired()) return;
    for (Tab& tab : tabs_) {
        if (Shared<Button> button = tab.button.lock()) button->setDimensions(buttonSize_);
    }
}

void Tabs::draw(Painter& painter) {
    if (restylePending_) {
        activateTab(selected_);
        restylePending_ = false;
        markDirty();
        invalidate();
    }
    Widget::draw(painter);
}

}  // namespace gui
