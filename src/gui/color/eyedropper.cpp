// The screen pick of the colour selector: a cursor drawn over the window and a pre-listener on the
// top widget that samples the pixel under every motion and ends the pick at the next press.

#include "gui/color/eyedropper.h"

#include <cmath>
#include <unordered_map>

#include "gui/color/color_selector.h"
#include "gui/color/color_selector_state.h"
#include "gui/event.h"
#include "gui/layout/layout_textures.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "util/render/texture.h"

namespace gui {

namespace {

// GUI thread only, like the windows it is keyed by.
std::unordered_map<const PhysicalWindow*, PixelSource*>& pixelSources() {
    static std::unordered_map<const PhysicalWindow*, PixelSource*> sources;
    return sources;
}

constexpr float CursorSize = 32.0f;

}  // namespace

void setPixelSource(const PhysicalWindow* window, PixelSource* source) {
    if (source) pixelSources()[window] = source;
    else pixelSources().erase(window);
}

PixelSource* pixelSourceOf(const PhysicalWindow* window) {
    const auto it = pixelSources().find(window);
    return it == pixelSources().end() ? nullptr : it->second;
}

Vec3f samplePixel(PixelSource* source, Vec2f mouse, float scale) {
    constexpr Vec3f White{1.0f, 1.0f, 1.0f};
    if (!source) return White;
    const float fx = std::floor(mouse.x * scale);
    const float fy = std::floor(mouse.y * scale);
    const GenericVec::Vec2<i32> size = source->pixelSize();
    if (!(fx >= 0.0f) || !(fy >= 0.0f) || fx >= static_cast<float>(size.x) || fy >= static_cast<float>(size.y))
        return White;
    return source->readPixel(static_cast<i32>(fx), static_cast<i32>(fy));
}

bool ColorSelector::isEyedropperActive() const { return state_->eyedropperActive; }

void ColorSelector::endEyedropper() {
    State& s = *state_;
    s.eyedropperActive = false;
    if (s.onEyedropperEnd) s.onEyedropperEnd();
}

void ColorSelector::sampleUnderMouse() {
    Root* r = root.get();
    if (!r) return;
    setColor(samplePixel(pixelSourceOf(getPhysicalWindow()), r->getMousePos(), getScale()), true);
    refreshPopup(true);
}

void ColorSelector::startEyedropper() {
    State& s = *state_;
    if (!s.eyedropperActive) {
        s.eyedropperActive = true;
        if (s.onEyedropperStart) s.onEyedropperStart();
    }
    s.overlayConnection.disconnect();
    s.eyedropperEventConnection.disconnect();
    Root* r = root.get();
    Widget* top = getTopWidget();
    if (!r || !top) return;

    if (r->onAfterDraw) {
        r->onAfterDraw->connect(s.overlayConnection, [this](const float&) {
            State& st = *state_;
            Root* rt = root.get();
            if (!st.eyedropperActive || !rt) return;
            RendererBackend* renderer = rendererBackendOf(*this);
            Shared<Texture> cursor = layoutTexture(rt, "gui/eyedropper.webp");
            if (!renderer || !hasPicture(cursor)) return;
            renderer->drawRoundedImage(*cursor, {1.0f, 1.0f, 1.0f, 1.0f}, rt->getMousePos(), {CursorSize, CursorSize},
                                       false, 0.0f, 1.0f);
        });
    }
    top->addPreListener(s.eyedropperEventConnection, [this, top](const Event& event) {
        State& st = *state_;
        if (!st.eyedropperActive) return false;
        if (event.kind == EventKind::MouseDown) {
            endEyedropper();
            top->invalidate();
            return true;
        }
        if (event.kind == EventKind::MouseMove) sampleUnderMouse();
        return false;
    });
}

}  // namespace gui
