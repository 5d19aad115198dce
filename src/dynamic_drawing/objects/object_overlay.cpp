#include "dynamic_drawing/objects/object_overlay.h"

#include "cards/video_player/player_host.h"
#include "dynamic_drawing/document/bounded_base64.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/str/vector_text.h"
#include "visual/drawing_shaders.h"
#include "workspace/object_states.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

namespace {

constexpr std::string_view kStyleNames[3] = {"zem", "rounded", "basic"};

void readColor(const ojson::Object& in, Observable<Vec3f>& color) {
    Vec3f rgb;
    if (const ojson::String* text = in.tryGetString("color"); text && str::scanFloats(text->payload(), rgb))
        color.set(rgb);
}

void readSize(const ojson::Object& in, Observable<float>& size) {
    float value = 0.0f;
    if (in.readNumber("size", value)) size.set(value);
}

template <class Element>
uniqptr<Element> elementFrom(const OverlayStateSlot& slot) {
    auto element = std::make_unique<Element>();
    element->load(slot.settings, true);
    return element;
}

template <class Element>
void updateSlot(OverlayStateSlot& slot, const Element& element) {
    ojson::Object json;
    element.save(json, true);
    slot.settings.assign(std::move(json));
    slot.dirty = true;
}

void loadSlot(Workspace& workspace, std::string_view objectType, OverlayStateSlot& slot) {
    if (slot.loaded) return;
    ojson::Object stored;
    if (!workspace.objectStateLoad(workspace::ObjectStateType::overlayState, objectType, "", stored)) return;
    slot.settings.assign(std::move(stored));
    slot.loaded = true;
}

}  // namespace

void OverlayText::save(ojson::Object& out, bool defaults) const {
    if (!defaults) out.setString("text", base64::encodeString(text.value));
    out.setString("color", str::formatFloats(color.value));
    out.setFloat("size", size.value);
    out.setString("style", kStyleNames[static_cast<int>(style)]);
}

bool OverlayText::load(const ojson::Object& in, bool defaults) {
    if (const ojson::String* stored = in.tryGetString("text"); stored && !defaults)
        text.set(decodeBoundedBase64(stored->payload()));
    readColor(in, color);
    readSize(in, size);
    if (const ojson::String* name = in.tryGetString("style")) {
        for (int i = 0; i < 3; ++i) {
            if (name->payload() == kStyleNames[i]) style = static_cast<NameStyle>(i);
        }
    }
    return true;
}

void OverlayImage::save(ojson::Object& out, bool defaults) const {
    if (!defaults) image.writeJson("path_absolute", "path_relative", out);
    out.setFloat("size", size.value);
    out.setString("color", str::formatFloats(color.value));
}

bool OverlayImage::load(const ojson::Object& in, bool defaults) {
    if (!defaults) image.readJson("path_absolute", "path_relative", in);
    readSize(in, size);
    readColor(in, color);
    return true;
}

void ObjectOverlay::save(ojson::Object& out) const {
    if (text && textEnabled.value) text->save(out.putObject("text"), false);
    if (image && imageEnabled.value) image->save(out.putObject("image"), false);
}

void ObjectOverlay::load(const ojson::Object& in) {
    if (const ojson::Object* stored = in.tryGetObject("text")) {
        text = std::make_unique<OverlayText>();
        if (text->load(*stored, false)) textEnabled.set(true);
    }
    if (const ojson::Object* stored = in.tryGetObject("image")) {
        image = std::make_unique<OverlayImage>();
        if (image->load(*stored, false)) imageEnabled.set(true);
    }
}

void OverlayDefaults::loadText(Workspace& workspace) { loadSlot(workspace, "text", cache_.text); }
void OverlayDefaults::loadImage(Workspace& workspace) { loadSlot(workspace, "image", cache_.image); }

void OverlayDefaults::storeText(Workspace& workspace) {
    if (!cache_.text.dirty) return;
    workspace.objectStateSave(workspace::ObjectStateType::overlayState, "text", "", cache_.text.settings);
    cache_.text.dirty = false;
}

void OverlayDefaults::updateDefaults(const OverlayText& element) { updateSlot(cache_.text, element); }
void OverlayDefaults::updateDefaults(const OverlayImage& element) { updateSlot(cache_.image, element); }

uniqptr<OverlayText> OverlayDefaults::newText() const { return elementFrom<OverlayText>(cache_.text); }
uniqptr<OverlayImage> OverlayDefaults::newImage() const { return elementFrom<OverlayImage>(cache_.image); }

OverlayStateCache* programOverlayStates(PlayerHost& host) {
    Shaders* renderer = host.visualRenderer();
    return renderer ? &renderer->overlayStates : nullptr;
}

}  // namespace dynamic_drawing
