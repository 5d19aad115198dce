#include "gui/widgets/separator.h"

#include "gui/draw_backend.h"
#include "gui/painter.h"
#include "gui/root.h"

namespace gui {

bool Separator::onEvent(Event&) { return false; }

void Separator::init() {
    Widget::init();
    if (Root* r = root.get()) color_ = r->getColorVec4("text");
}

void Separator::setOrientation(Orientation value) {
    orientation_ = value;
    markDirty();
}

Vec2f Separator::lineSize() const {
    const Vec2f available = availableSize(false).size;
    if (orientation_ == Orientation::Vertical) return {Thickness, length_.value_or(available.y)};
    return {length_.value_or(available.x), Thickness};
}

void Separator::draw(Painter& painter) {
    Root* r = root.get();
    DrawBackend* backend = r ? r->drawBackend() : nullptr;
    if (!backend) return;
    backend->fillRect({color_.x, color_.y, color_.z, Opacity}, painter.currentTransform(), lineSize());
}

}  // namespace gui
