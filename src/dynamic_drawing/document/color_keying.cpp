#include "dynamic_drawing/document/color_keying.h"

#include "util/json/json.h"
#include "util/str/vector_text.h"

namespace dynamic_drawing {

namespace {

constexpr const char* kKeyNames[3] = {"key1", "key2", "key3"};

// A key is taken only with a colour of three numbers; without a threshold it keeps the default.
void readKey(const ojson::Object& in, Optional<ColorKey>& key) {
    ColorKey read;
    const ojson::String* color = in.tryGetString("color");
    if (!color || !str::scanFloats(color->payload(), read.rgb)) return;
    double threshold = 0.0;
    if (in.readNumber("threshold", threshold) || in.readNumber("hue_threshold", threshold))
        read.threshold = static_cast<float>(threshold);
    key = read;
}

}  // namespace

void ColorKeyingSettings::save(ojson::Object& out) const {
    const Optional<ColorKey>* keys[3] = {&key1, &key2, &key3};
    for (int i = 0; i < 3; ++i) {
        if (!*keys[i]) continue;
        ojson::Object& key = out.putObject(kKeyNames[i]);
        key.setString("color", str::formatFloats((*keys[i])->rgb));
        key.setFloat("threshold", (*keys[i])->threshold);
    }
    out.setFloat("blur_intensity", blurIntensity.value);
    out.setFloat("smoothness", smoothness.value);
}

void ColorKeyingSettings::load(const ojson::Object& in) {
    if (in.tryGetString("color")) readKey(in, key1);
    Optional<ColorKey>* keys[3] = {&key1, &key2, &key3};
    for (int i = 0; i < 3; ++i) {
        if (const ojson::Object* key = in.tryGetObject(kKeyNames[i])) readKey(*key, *keys[i]);
    }
    double value = 0.0;
    if (in.readNumber("blur_intensity", value)) blurIntensity.set(static_cast<float>(value));
    if (in.readNumber("smoothness", value)) smoothness.set(static_cast<float>(value));
    needsAutoKey = false;
}

Optional<Vec3f> ColorKeying::key1Color() const {
    if (!settings.key1) return {};
    return settings.key1->rgb;
}

}  // namespace dynamic_drawing
