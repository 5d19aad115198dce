// The location editor's pitch view: the pitch picture (upright or turned by a quarter turn), the
// half labels, the controller that places the point or drags out a movement, the marker shapes
// and the clear button.

#include <cmath>
#include <utility>
#include <vector>

#include "cards/location/location_editor.h"
#include "gui/charts/chart_support.h"
#include "gui/charts/location_marker_painter.h"
#include "gui/charts/renderer_canvas.h"
#include "visual/pitch/pitch.h"
#include "gui/layout/xml_layout.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/controller_xy.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/image/load.h"
#include "util/render/texture.h"
#include "util/render/texture_cache.h"
#include "workspace/tagging_document/location_frames.h"

struct LocationEditor::PitchViewState {
    tagging_data::PitchViewFrame frame;
    // Set by a press, so that the next value becomes the point instead of a movement's end.
    bool pressed = false;
    std::vector<std::pair<Weak<gui::Button>, tagging_data::LocationIcon>> shapeButtons;
    gui::ChartTextCache texts;
};

namespace {

gui::PitchDataPoint pitchMarkerPoint(const tagging_data::PitchLocation& part) {
    gui::PitchDataPoint point;
    point.position = {part.pos.x, part.pos.y};
    if (part.target) point.endPosition = Vec2f{part.target->x, part.target->y};
    point.locationKind = static_cast<int>(part.icon);
    return point;
}

void placePitchLabel(gui::Text& label, Vec2f centre) { label.setPosition(centre - label.dimensions * 0.5f); }

Shared<gui::Text> addPitchHalfLabel(gui::Widget& image, std::string_view text) {
    Shared<gui::Text> label = gui::makeChild<gui::Text>(image);
    label->setText(text);
    label->setPtSize(18);
    label->setFont("thick");
    label->setColor(std::string_view("accent"));
    label->setShadow(true, std::nullopt, 1.0f);
    return label;
}

}  // namespace

void LocationEditor::showPitchView(const Shared<gui::Widget>& viewParent, bool horizontal, bool flipped) {
    viewParent->clearChildren();
    setModeButtons(true);
    gui::XmlLayout layout = gui::loadLayout(*viewParent, location_editor::PitchViewLayout);
    const Shared<gui::Image> image = layout.get<gui::Image>("image_pitch");

    const Shared<gui::Text> first = addPitchHalfLabel(*image, "I");
    const Shared<gui::Text> second = addPitchHalfLabel(*image, "II");

    auto view = std::make_shared<PitchViewState>();
    view->frame.aspect = pitch_ ? pitch_->aspectRatio() : 1.0f;
    view->frame.horizontal = horizontal;
    view->frame.flipped = flipped;
    const Shared<gui::ControllerXY> controller = gui::makeChild<gui::ControllerXY>(*image);

    if (pitch_)
        if (gui::RendererBackend* backend = gui::rendererBackendOf(*image))
            image->setTexture(pitch_->texture(backend->renderer()));
    image->setRotated(!horizontal);
    image->setScale(tagging_data::PitchViewScale);
    image->setFill(gui::Image::Fill::Stretch);

    const Weak<gui::Image> weakImage = image;
    const Weak<gui::ControllerXY> weakController = controller;
    const Weak<gui::Text> weakFirst = first;
    const Weak<gui::Text> weakSecond = second;
    viewParent->setOnLayout([weakImage, weakController, weakFirst, weakSecond, view] {
        const Shared<gui::Image> picture = weakImage.lock();
        if (!picture) return;
        const Shared<gui::Widget> above = picture->parent.lock();
        gui::Widget* anchor = gui::Widget::findSizeAnchor(above.get());
        if (!anchor) return;
        const Vec2f size = location_editor::pitchViewSize(anchor->getInnerSize(), view->frame.aspect,
                                                          view->frame.horizontal);
        picture->setDimensions(size);
        if (Shared<gui::ControllerXY> pad = weakController.lock()) pad->setRect({0.0f, 0.0f}, size);
        const bool horizontalView = view->frame.horizontal;
        const Vec2f p1 = horizontalView ? Vec2f{0.25f * size.x, 0.5f * size.y} : Vec2f{0.5f * size.x, 0.25f * size.y};
        const Vec2f p2 = horizontalView ? Vec2f{0.75f * size.x, 0.5f * size.y} : Vec2f{0.5f * size.x, 0.75f * size.y};
        const bool swapped = view->frame.flipped;
        if (Shared<gui::Text> label = weakFirst.lock()) placePitchLabel(*label, swapped ? p2 : p1);
        if (Shared<gui::Text> label = weakSecond.lock()) placePitchLabel(*label, swapped ? p1 : p2);
    });

    // The controller's callables live in the view's widgets; the watcher keeps them from reaching
    // an editor that is gone.
    const Shared<Watcher> alive = watchers_.makeWatcher();
    controller->setOnPress([this, alive, view] {
        if (!alive->isValid()) return;
        view->pressed = true;
        // The owner hears of the press with the location as it was.
        notifyChanged();
    });
    controller->setOnChange([this, alive, view, weakController] {
        const Shared<gui::ControllerXY> pad = weakController.lock();
        if (!alive->isValid() || !pad) return;
        tagging_data::PitchLocation& part = ensurePitchPart();
        const Vec2f value = pad->getValue();
        const GenericVec::Vec2<float> p = view->frame.frameFromView({value.x, value.y});
        if (view->pressed) {
            part.pos = p;
            part.target.reset();
            view->pressed = false;
        } else if (std::hypot(p.x - part.pos.x, p.y - part.pos.y) > location_editor::MovementThreshold) {
            part.target = p;
        }
        notifyChanged();
    });

    const Shared<gui::Flow> styles = layout.get<gui::Flow>("flow_styles");
    for (tagging_data::LocationIcon icon : location_editor::ShapeOrder) addIconButton(*styles, icon, view);
    addClearButton(watchers_, *styles, [this] { clearLocation(); });

    if (location_ && location_->pitchView)
        for (auto& [button, icon] : view->shapeButtons)
            if (Shared<gui::Button> b = button.lock()) b->setAccent(icon == location_->pitchView->icon);

    controller->setOnDraw(watchers_, [this, view](gui::Painter& painter, gui::ControllerXY& pad) {
        if (!location_ || !location_->pitchView) return;
        gui::LocationMarkerPainter markers;
        markers.origin = painter.currentTransform();
        markers.size = pad.dimensions;
        const float m = view->frame.margin;
        markers.inset = {m * view->frame.aspect, m};
        markers.aspect = view->frame.aspect;
        markers.vertical = !view->frame.horizontal;
        markers.mirrored = view->frame.flipped;
        markers.markerScale = 1.0f;
        const gui::PitchDataPoint point = pitchMarkerPoint(*location_->pitchView);
        gui::drawOnRenderer(pad, view->texts, [&](gui::ChartCanvas& canvas) {
            markers.draw(canvas, pad.root.get(), point, {1.0f, 1.0f, 1.0f, 1.0f});
        });
    });
}

void LocationEditor::addIconButton(gui::Widget& flow, tagging_data::LocationIcon icon,
                                   const Shared<PitchViewState>& view) {
    const Shared<gui::Button> button = gui::makeChild<gui::Button>(flow);
    button->setDimensions({32.0f, 32.0f});
    const std::string path = taggingLocationIconPath(icon);
    button->setIcon(path, 0.6f);
    view->shapeButtons.emplace_back(button, icon);
    // Loaded now so that the first marker of this shape is drawn without a missing frame.
    if (gui::Root* root = flow.root.get())
        if (TextureCache* cache = root->textureCache())
            cache->get(ImageSource{path, false}, TextureFilter::Linear, true, 0);
    button->setOnClick(watchers_, [this, icon, view] {
        ensurePitchPart().icon = icon;
        notifyChanged();
        for (auto& [weak, value] : view->shapeButtons)
            if (Shared<gui::Button> b = weak.lock(); b && location_ && location_->pitchView)
                b->setAccent(value == location_->pitchView->icon);
        if (Shared<gui::Widget> parent = viewParent_.lock()) gui::invalidateDescendants(*parent);
    });
}
