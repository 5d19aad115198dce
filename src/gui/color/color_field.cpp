// The colour field of the popup: a saturation/value square of the current hue with a marker, and
// a hue strip under a slider. The pictures are filled on the CPU only when the hue changes.

#include <algorithm>

#include "gui/color/color_conversions.h"
#include "gui/color/color_selector.h"
#include "gui/color/color_selector_state.h"
#include "gui/event.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/slider.h"
#include "util/image/image.h"

namespace gui {

namespace {

constexpr Vec2f FieldSize{190.0f, 166.0f};
constexpr i32 FieldPixels = 256;
constexpr i32 StripRows = 8;
constexpr float MarkerSize = 24.0f;

u8 byteOf(float component) { return static_cast<u8>(std::clamp(static_cast<int>(component * 255.0f), 0, 255)); }

::Image fieldPicture(float hue) {
    ::Image picture = image::allocate(FieldPixels, FieldPixels, Pixel::RGB24);
    for (i32 i = 0; i < FieldPixels; ++i) {
        u8* row = picture.pixels.data() + static_cast<std::size_t>(i) * picture.stride;
        for (i32 j = 0; j < FieldPixels; ++j) {
            const Vec3f c = hsvToRgb(hue, static_cast<float>(j) / 256.0f, 1.0f - static_cast<float>(i) / 256.0f);
            row[j * 3] = byteOf(c.x);
            row[j * 3 + 1] = byteOf(c.y);
            row[j * 3 + 2] = byteOf(c.z);
        }
    }
    return picture;
}

::Image hueStripPicture() {
    ::Image picture = image::allocate(FieldPixels, StripRows, Pixel::RGB24);
    for (i32 i = 0; i < StripRows; ++i) {
        u8* row = picture.pixels.data() + static_cast<std::size_t>(i) * picture.stride;
        for (i32 j = 0; j < FieldPixels; ++j) {
            const Vec3f c = hsvToRgb(static_cast<float>(j) / 256.0f, 1.0f, 1.0f);
            row[j * 3] = byteOf(c.x);
            row[j * 3 + 1] = byteOf(c.y);
            row[j * 3 + 2] = byteOf(c.z);
        }
    }
    return picture;
}

void placeMarker(ColourField& field) {
    const Vec2f at{field.saturation * FieldSize.x, (1.0f - field.value) * FieldSize.y};
    field.marker->setPosition(at - Vec2f{MarkerSize, MarkerSize} * 0.5f);
    field.marker->invalidate();
}

}  // namespace

void ColorSelector::showColourField() {
    State& s = *state_;
    auto palette = std::static_pointer_cast<Flow>(s.paletteParent.lock());
    if (!palette) return;
    palette->clearChildren();
    palette->setDirection(FlowDirection::Down);
    palette->setRepositionChildren(false);
    s.colourFieldConnection.disconnect();

    auto field = std::make_shared<ColourField>();
    const Vec3f hsv = rgbToHsv(s.colour);
    field->hue = hsv.x;
    field->saturation = hsv.y;
    field->value = hsv.z;
    s.field = field;

    auto area = makeChild<Custom>(*palette);
    area->setDimensions(FieldSize);
    field->area = area.get();
    field->hueStripRect = {8.0f, FieldSize.y, FieldSize.x - 16.0f, 24.0f};

    auto square = makeChild<Image>(*area);
    square->setDimensions(FieldSize);
    square->setImage(fieldPicture(field->hue));
    field->field = square.get();

    auto strip = makeChild<Image>(*palette);
    strip->setPosition({field->hueStripRect.x, field->hueStripRect.y + field->hueStripRect.w * 0.5f - 6.0f});
    strip->setDimensions({field->hueStripRect.z, 12.0f});
    strip->setImage(hueStripPicture());

    auto marker = makeChild<Image>(*area);
    marker->setSource("gui/scrollbar_handle.webp");
    marker->setDimensions({MarkerSize, MarkerSize});
    field->marker = marker.get();
    placeMarker(*field);

    const auto apply = [this, raw = field.get()] {
        setColor(hsvToRgb(raw->hue, raw->saturation, raw->value), true);
        refreshPopup(true);
        placeMarker(*raw);
    };

    auto slider = makeChild<Slider>(*palette);
    slider->setColor({1.0f, 1.0f, 1.0f});
    slider->setPosition({field->hueStripRect.x, field->hueStripRect.y});
    slider->setDimensions({field->hueStripRect.z, field->hueStripRect.w});
    slider->setValue(field->hue);
    field->slider = slider.get();
    slider->setOnChange([raw = field.get(), apply] {
        const float hue = raw->slider->getValue();
        if (hue != raw->hue) {
            raw->hue = hue;
            raw->field->setImage(fieldPicture(hue));
        }
        apply();
    });

    area->addListener(s.colourFieldConnection, [this, raw = field.get(), apply](const Event& event) {
        Root* r = root.get();
        if (!r) return false;
        const Vec2f m = r->getMousePos();
        const Vec2f p = raw->area->cachedPosition;
        const Vec2f size = raw->area->dimensions;
        float t = (m.x - p.x) / size.x;
        float u = (m.y - p.y) / size.y;
        if (event.kind == EventKind::MouseDown) {
            if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
            raw->dragging = true;
        } else if (event.kind == EventKind::MouseMove && raw->dragging) {
            t = std::clamp(t, 0.0f, 1.0f);
            u = std::clamp(u, 0.0f, 1.0f);
        } else {
            if (event.kind == EventKind::MouseUp) raw->dragging = false;
            return false;
        }
        raw->saturation = t;
        raw->value = 1.0f - u;
        apply();
        raw->area->invalidate();
        return false;
    });
}

}  // namespace gui
