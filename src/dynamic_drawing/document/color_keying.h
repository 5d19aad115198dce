#pragma once
// The colour keying of a drawing: up to three key colours (normally the pitch's) where ground
// drawings stay visible; everywhere else in the frame (players, ball) they are hidden. The mask
// itself is drawn by the view; this object holds the settings saved under "color_keying".

#include "util/co/watcher.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/signal.h"

namespace ojson {
class Object;
}

namespace dynamic_drawing {

class DrawingDocument;

struct ColorKey {
    Vec3f rgb{0.3f, 0.65f, 0.25f};
    float threshold = 0.2f;
};

struct ColorKeyingSettings {
    // Until a document's settings are read, the editor picks key 1 from the clip on first use.
    bool needsAutoKey = true;
    Observable<float> blurIntensity{0.0007f, {}};
    Observable<float> smoothness{0.15f, {}};
    Optional<ColorKey> key1 = ColorKey{};
    Optional<ColorKey> key2;
    Optional<ColorKey> key3;

    void save(ojson::Object& out) const;
    // Keys the object does not mention keep their values; the older single top-level "color"
    // becomes key 1 unless "key1" is there too.
    void load(const ojson::Object& in);
};

class ColorKeying {
public:
    explicit ColorKeying(DrawingDocument& document) : document_(&document) {}

    // The mask belongs to the view's render targets: nothing to allocate.
    void initGL() {}
    void releaseGL() {}
    Optional<Vec3f> key1Color() const;

    DrawingDocument& document() const { return *document_; }

    WatcherMaster watchers;
    bool preview = false;
    ColorKeyingSettings settings;

private:
    DrawingDocument* document_;
};

}  // namespace dynamic_drawing
