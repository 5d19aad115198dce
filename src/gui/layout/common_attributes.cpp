// The attributes every element takes: size, margins, position, visibility, background, id and the
// "new" badge.

#include <algorithm>
#include <iterator>

#include "gui/layout/attribute_value.h"
#include "gui/layout/xml_layout_state.h"

namespace gui {

namespace {

using MarginSetter = void (Widget::*)(float);

struct MarginAttribute {
    std::string_view name;
    MarginSetter setter;
};

constexpr MarginAttribute kMargins[] = {
    {"margin", &Widget::setMargin},           {"margin_top", &Widget::setMarginTop},
    {"margin_left", &Widget::setMarginLeft},  {"margin_bottom", &Widget::setMarginBottom},
    {"margin_right", &Widget::setMarginRight},
};

}  // namespace

bool XmlLayout::applyCommonAttribute(const Shared<Widget>& widget, std::string_view name, std::string_view value) {
    const AttributeValue attr{widget->root.get(), name, value};

    if (name == "dimensions") {
        applyDimensions(widget, value);
    } else if (name == "width" || name == "height") {
        const bool width = name == "width";
        if (ParentLength length; attr.read(parseParentLength, length)) {
            if (length.fixed) {
                // A number replaces whatever made the size follow something else.
                dropSizeRule(widget);
                if (width) {
                    widget->clearWidthFromParent();
                    widget->setDimensions({length.value, widget->dimensions.y});
                } else {
                    widget->clearHeightFromParent();
                    widget->setDimensions({widget->dimensions.x, length.value});
                }
            } else if (width) {
                widget->setWidthFromParent(length.value);
            } else {
                widget->setHeightFromParent(length.value);
            }
        }
    } else if (name == "max_width") {
        if (float v; attr.read(parseNumber, v)) widget->setMaxWidth(v);
    } else if (name == "max_height") {
        if (float v; attr.read(parseNumber, v)) widget->setMaxHeight(v);
    } else if (const auto margin = std::find_if(std::begin(kMargins), std::end(kMargins),
                                                [name](const MarginAttribute& m) { return m.name == name; });
               margin != std::end(kMargins)) {
        if (float v; attr.read(parseNumber, v)) (widget.get()->*(margin->setter))(v);
    } else if (name == "visible") {
        if (bool v; attr.read(parseBool, v)) widget->setVisible(v);
    } else if (name == "position") {
        if (Vec2f v; attr.read(parseNumberPair, v)) widget->setPosition(v);
    } else if (name == "bgcolor") {
        if (Vec4f v; attr.read(parseColor, v)) widget->setBackgroundColor(v);
    } else if (name == "bgpadding") {
        if (Vec4f v; attr.read(parseNumberQuad, v)) widget->setBackgroundPadding(v);
    } else if (name == "id") {
        registerId(value, widget);
    } else if (name == "badge_new_name") {
        Widget::addNewBadge(*widget, value);
    } else {
        warnUnknownAttribute(name, value);
        return false;
    }
    return true;
}

void XmlLayout::dropSizeRule(const Shared<Widget>& widget) {
    const auto found = state_->sizeRules.find(widget);
    if (found == state_->sizeRules.end()) return;
    *found->second.active = false;
    if (found->second.hookInstalled) widget->onLayout = nullptr;
    state_->sizeRules.erase(found);
}

bool XmlLayout::applyDimensions(const Shared<Widget>& widget, std::string_view value) {
    // "~id": the size of another widget, which may be defined later in the file.
    if (value.size() > 1 && value.front() == '~') {
        dropSizeRule(widget);
        auto active = std::make_shared<bool>(true);
        state_->sizeRules[widget] = {active, false};
        deferAction([ids = state_->ids, target = Weak<Widget>(widget), id = std::string(value.substr(1)), active] {
            const Shared<Widget> self = target.lock();
            if (!*active || !self) return;
            Shared<Widget> source;
            if (ids) {
                if (const auto found = ids->find(id); found != ids->end()) source = found->second.lock();
            }
            if (!source) {
                warnInvalidValue(id, "dimensions");
                return;
            }
            Widget* raw = self.get();
            self->setOnLayout([raw, source = Weak<Widget>(source)] {
                if (const Shared<Widget> s = source.lock()) raw->copyDimensionsFrom(*s);
            });
        });
        return true;
    }

    if (Vec2f size; parseNumberPair(widget->root.get(), value, &size)) {
        dropSizeRule(widget);
        widget->clearWidthFromParent();
        widget->clearHeightFromParent();
        widget->setDimensions(size);
        return true;
    }

    if (value == "parent") {
        dropSizeRule(widget);
        state_->sizeRules[widget] = {std::make_shared<bool>(true), true};
        Widget* raw = widget.get();
        widget->setOnLayout([raw] {
            if (const Shared<Widget> p = raw->parent.lock()) raw->setDimensions(p->getInnerSize());
        });
        return true;
    }

    warnInvalidValue(value, "dimensions");
    return false;
}

}  // namespace gui
