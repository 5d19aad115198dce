#pragma once
// The label an object carries: a text tag, an icon, or both (the icon on top of the tag). Each
// element is drawn and saved only while it exists and its flag is on. Written with the defaults
// flag an element leaves out its per-object content (the text, the image paths): that form is the
// program-wide starting point of new labels (OverlayDefaults).

#include <string>

#include "gui/components/file_reference.h"
#include "util/math/generic_vec.h"
#include "util/signal.h"
#include "visual/overlay_state_cache.h"

class PlayerHost;
class Workspace;

namespace ojson {
class Object;
}

namespace dynamic_drawing {

// The tag's look, shared with the name object.
enum class NameStyle : u8 { zem = 0, rounded = 1, basic = 2 };

class OverlayElement {
public:
    virtual ~OverlayElement() = default;
    virtual void save(ojson::Object& out, bool defaults) const = 0;
    virtual bool load(const ojson::Object& in, bool defaults) = 0;
};

class OverlayText final : public OverlayElement {
public:
    void save(ojson::Object& out, bool defaults) const override;
    bool load(const ojson::Object& in, bool defaults) override;

    Observable<std::string> text{"Text", {}};
    NameStyle style = NameStyle::zem;
    Observable<Vec3f> color{Vec3f(1.0f, 1.0f, 1.0f), {}};
    Observable<float> size{0.03f, {}};
};

class OverlayImage final : public OverlayElement {
public:
    void save(ojson::Object& out, bool defaults) const override;
    bool load(const ojson::Object& in, bool defaults) override;

    gui::FileReference image;
    Observable<float> size{0.03f, {}};
    Observable<Vec3f> color{Vec3f(1.0f, 1.0f, 1.0f), {}};
};

class ObjectOverlay {
public:
    bool hasEnabled() const { return textEnabled.value || imageEnabled.value; }
    // "text" and "image" of the enabled elements.
    void save(ojson::Object& out) const;
    // An element present in `in` replaces the object's and is switched on; one absent stays.
    void load(const ojson::Object& in);

    uniqptr<OverlayText> text;
    Observable<bool> textEnabled;
    uniqptr<OverlayImage> image;
    Observable<bool> imageEnabled;
};

// The starting point of new labels: the last label settings used, kept per program in the overlay
// state cache of the program's visual renderer (one slot per element kind) and stored in the
// workspace's object states (overlay_state, object type "text" or "image", name ""). A changed
// text slot is also stored by the workspace's clean-up, which takes it from the program.
class OverlayDefaults {
public:
    explicit OverlayDefaults(OverlayStateCache& cache) : cache_(cache) {}

    // Read one half from the workspace once; while it has no row it is looked for again.
    void loadText(Workspace& workspace);
    void loadImage(Workspace& workspace);
    // The text half into the workspace when it changed (at the workspace's clean-up).
    void storeText(Workspace& workspace);
    // The element's settings become the half's.
    void updateDefaults(const OverlayText& element);
    void updateDefaults(const OverlayImage& element);
    // New elements with the built-in defaults and then the half's settings (never a text or path).
    uniqptr<OverlayText> newText() const;
    uniqptr<OverlayImage> newImage() const;

    const OverlayStateSlot& textHalf() const { return cache_.text; }
    const OverlayStateSlot& imageHalf() const { return cache_.image; }

private:
    OverlayStateCache& cache_;
};

// The overlay state cache of the program behind `host` (its visual renderer's), where the label
// defaults live; null in programs without a renderer.
OverlayStateCache* programOverlayStates(PlayerHost& host);

}  // namespace dynamic_drawing
