#include "app/shell/top_panel.h"

#include <algorithm>

#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/text.h"
#include "gui/widgets/tooltip.h"

namespace app {

namespace {

// The width a side takes now. This runs at the start of the side's own layout, when its tool
// boxes (laid out deeper first) already have their new sizes but the side still has the size of
// the previous pass: a released wide tool box would otherwise keep the panel in icon mode.
float contentWidth(gui::Flow& side) {
    if (!side.isVisible()) return 0.0f;
    float width = side.marginLeft + side.marginRight;
    int shown = 0;
    for (const Shared<gui::Widget>& child : side.children) {
        if (!child->isVisible()) continue;
        width += child->dimensions.x;
        ++shown;
    }
    if (shown > 1) width += TopPanel::kSpacing * static_cast<float>(shown - 1);
    return width;
}

// The width the rest of the top bar takes beside the panel's own place: the menu bar, the
// language button, the workspace name and the right corner, with the bar's spacing between them.
float besideWidth(const gui::Widget& place) {
    const Shared<gui::Widget> bar = place.parent.lock();
    if (!bar) return 0.0f;
    const auto* flow = dynamic_cast<const gui::Flow*>(bar.get());
    const float spacing = flow ? flow->getSpacing() : 0.0f;
    float width = 0.0f;
    for (const Shared<gui::Widget>& child : bar->children) {
        if (child.get() == &place || !child->isVisible()) continue;
        width += child->dimensions.x + child->marginLeft + child->marginRight + spacing;
    }
    return width;
}

}  // namespace

TopPanel::~TopPanel() {
    // Tool boxes outliving the panel must not reach back into it.
    for (Toolbox* toolbox : toolboxes_) toolbox->panel_ = nullptr;
}

void TopPanel::build(gui::Widget& parent, float height) {
    parent_ = &parent;
    height_ = height;
    leftFlow_ = gui::makeChild<gui::Flow>(parent);
    leftFlow_->setDirection(gui::FlowDirection::Right).setSpacing(kSpacing).setAlignHoriz(gui::AlignHoriz::Left);
    leftFlow_->setMarginLeft(4);
    rightFlow_ = gui::makeChild<gui::Flow>(parent);
    rightFlow_->setDirection(gui::FlowDirection::Right).setSpacing(kSpacing).setAlignHoriz(gui::AlignHoriz::Right);
    rightFlow_->setMarginRight(4);
    leftFlow_->setOnLayout([this] { updateTextMode(); });
}

Shared<TopPanel::Toolbox> TopPanel::addToolbox(int side, int order) {
    auto toolbox = std::make_shared<Toolbox>(*this);
    toolboxes_.push_back(toolbox.get());
    toolbox->side_ = side == 0 ? leftFlow_.get() : rightFlow_.get();
    toolbox->flow_ = gui::makeChild<gui::Flow>(*toolbox->side_);
    toolbox->flow_->setSpacing(kSpacing).setDirection(gui::FlowDirection::Right);
    toolbox->order_ = order;
    sortToolboxes();
    return toolbox;
}

void TopPanel::sortToolboxes() {
    for (gui::Flow* side : {leftFlow_.get(), rightFlow_.get()}) {
        std::vector<Toolbox*> ofSide;
        for (Toolbox* toolbox : toolboxes_)
            if (toolbox->side_ == side) ofSide.push_back(toolbox);
        std::stable_sort(ofSide.begin(), ofSide.end(), [](Toolbox* a, Toolbox* b) { return a->order_ < b->order_; });
        // Each goes to the front in turn: the highest key ends up first, and among equal keys the
        // one created last.
        for (Toolbox* toolbox : ofSide) side->sendChildToBack(toolbox->flow_.get());
    }
}

Shared<gui::Button> TopPanel::addButton(Toolbox& toolbox, ButtonParams params, Func<void()> onClick) {
    Shared<gui::Button> button = gui::makeChild<gui::Button>(*toolbox.flow_);
    button->setIconScale(0.8f).setFont("regular");
    button->setMarginTop(3);
    const float size = height_ - 6;
    if (!params.text.empty()) {
        button->setDimensions({0, size});
        button->setAutoWidth(true);
        if (params.textIsKey) button->setTranslation(params.text);
        else button->setText(params.text);
        button->setAlign(0);
        if (params.hasColor) button->setTextColorRgb(params.color);
    } else {
        button->setDimensions({size, size});
    }
    if (!params.tooltip.empty()) button->setTooltipText(params.tooltip, params.tooltipIsKey);
    button->setOnClick(toolbox.watcherMaster_, std::move(onClick));
    if (!params.icon.empty()) {
        button->setIcon(params.icon, 0.6f);
        if (params.hasColor) button->setIconColorRgb(params.color);
    }
    toolbox.buttons_.push_back({{}, params.textIsKey, button});
    toolbox.refresh();
    return button;
}

Shared<gui::Button> TopPanel::addButton(Toolbox& toolbox, std::string_view key, std::string_view icon, Func<void()> onClick) {
    ButtonParams params;
    params.text = key;
    params.textIsKey = true;
    params.icon = icon;
    return addButton(toolbox, std::move(params), std::move(onClick));
}

Shared<gui::Button> TopPanel::addButton(Toolbox& toolbox, std::string_view text, bool textIsKey, Func<void()> onClick,
                                        std::string_view icon, std::string tooltip) {
    ButtonParams params;
    params.text = text;
    params.textIsKey = textIsKey;
    params.icon = icon;
    params.tooltip = std::move(tooltip);
    return addButton(toolbox, std::move(params), std::move(onClick));
}

void TopPanel::addText(Toolbox& toolbox, std::string_view text, bool isKey) {
    Shared<gui::Text> label = gui::makeChild<gui::Text>(*toolbox.flow_);
    label->setFont("thick").setPtSize(12);
    Vec4f colour = label->root ? label->root->getColorVec4("text") : Vec4f{1, 1, 1, 1};
    colour.w = 0.7f;
    label->setColor(colour);
    label->setMarginTop(0.275f * height_);
    label->setMarginLeft(4);
    if (isKey) label->setTranslation(text);
    else label->setText(text);
    toolbox.refresh();
}

void TopPanel::setButtonText(gui::Button& button, std::string_view text, bool isKey) {
    for (Toolbox* toolbox : toolboxes_) {
        for (ToolboxButton& entry : toolbox->buttons_) {
            if (entry.button.lock().get() != &button) continue;
            if (!entry.savedText.empty() && !text.empty()) {
                entry.savedText = text;
                entry.savedTextIsKey = isKey;
                button.setTooltipText(text, isKey);
            } else if (isKey) {
                button.setTranslation(text);
            } else {
                button.setText(text);
            }
            // No new measuring: a longer label raises the widest width at the next layout anyway.
            return;
        }
    }
    if (isKey)
        button.setTranslation(text);
    else
        button.setText(text);
}

Shared<gui::Flow> TopPanel::addFlow(Toolbox& toolbox) {
    Shared<gui::Flow> flow = gui::makeChild<gui::Flow>(*toolbox.flow_);
    flow->setInnerAlignVert(gui::AlignVert::Center).setAlignVert(gui::AlignVert::Center);
    flow->setSpacing(8).setDirection(gui::FlowDirection::Right);
    toolbox.refresh();
    return flow;
}

void TopPanel::removeToolbox(Toolbox* toolbox) {
    std::erase(toolboxes_, toolbox);
    resetMeasures();
}

void TopPanel::resetMeasures() {
    maxLeftWidth_ = 0;
    maxRightWidth_ = 0;
}

void TopPanel::updateTextMode() {
    if (!leftFlow_ || !rightFlow_) return;
    maxLeftWidth_ = std::max(maxLeftWidth_, contentWidth(*leftFlow_));
    maxRightWidth_ = std::max(maxRightWidth_, contentWidth(*rightFlow_));
    gui::Widget* top = leftFlow_->getTopWidget();
    const float rootWidth = top ? top->dimensions.x : 0.0f;
    // The panel shares the bar with the menus and the workspace name: they count too, or a long
    // label would push the last buttons past the window's edge.
    const float needed = maxLeftWidth_ + maxRightWidth_ + (parent_ ? besideWidth(*parent_) : 0.0f);
    if (rootWidth == lastRootWidth_ && needed == lastNeededWidth_) return;
    lastRootWidth_ = rootWidth;
    lastNeededWidth_ = needed;
    for (Toolbox* toolbox : toolboxes_) toolbox->setShowTexts(needed <= rootWidth);
}

TopPanel::Toolbox::~Toolbox() {
    if (flow_ && !flow_->parent.expired()) flow_->removeFromParent();
    if (panel_) panel_->removeToolbox(this);
}

void TopPanel::Toolbox::refresh() {
    if (panel_) {
        for (Toolbox* toolbox : panel_->toolboxes_) toolbox->showTextsKnown_ = false;
        panel_->resetMeasures();
    }
    std::erase_if(buttons_, [](const ToolboxButton& entry) { return entry.button.expired(); });
}

void TopPanel::Toolbox::setShowTexts(bool show) {
    if (showTextsKnown_ && showTexts_ == show) return;
    showTexts_ = show;
    showTextsKnown_ = true;
    const float size = panel_ ? panel_->height_ - 6 : 30.0f;
    for (ToolboxButton& entry : buttons_) {
        Shared<gui::Button> button = entry.button.lock();
        if (!button) continue;
        if (show) {
            if (entry.savedText.empty()) continue;
            if (entry.savedTextIsKey) button->setTranslation(entry.savedText);
            else button->setText(entry.savedText);
            entry.savedText.clear();
            button->setAutoWidth(true);
            button->setAlign(0);
        } else {
            if (!button->hasText()) continue;
            bool isKey = false;
            std::string label = button->label().getText(&isKey);
            if (label.empty()) continue;
            entry.savedText = label;
            entry.savedTextIsKey = isKey;
            button->setText("");
            button->setTooltipText(entry.savedText, isKey);
            button->setAutoWidth(false);
            button->setDimensions({size, size});
            button->setAlign(1);
        }
    }
}

}  // namespace app
