#include "visual/ring_settings.h"

#include "util/json/object.h"
#include "util/json/value.h"

namespace visual {

namespace {

void readSwitch(const ojson::Object& json, std::string_view key, Observable<bool>& field) {
    if (const ojson::Boolean* flag = json.tryGetBoolean(key)) field.set(flag->value());
}

void readAnimated(const ojson::Object& json, std::string_view key, gui::AnimatedValue& value) {
    if (const ojson::Object* object = json.tryGetObject(key)) value.fromJson(object);
}

}  // namespace

RingSettings::RingSettings(gui::AnimationContext& context, const i32* frameOffset)
    : circleDiameter(context, frameOffset), height(context, frameOffset), opacity(context, frameOffset) {
    circleDiameter.setLimits(0.0f, 30.0f);
    circleDiameter.setUiRange(0.25f, 2.0f);
    circleDiameter.setValue(1.5f);
    height.setLimits(0.0f, 5.0f);
    height.setUiRange(0.0f, 1.0f);
    height.setValue(0.08f);
    opacity.setLimits(0.0f, 1.0f);
    opacity.setValue(1.0f);
}

RingSettings::~RingSettings() = default;

void RingSettings::toJson(ojson::Object& json) const {
    circleDiameter.toJson(json.putObject("Vcircle_diameter"));
    height.toJson(json.putObject("Vheight"));
    opacity.toJson(json.putObject("Vopacity"));
    json.setString("primary_color", colorText(primaryColor.value));
    json.setString("secondary_color", colorText(secondaryColor.value));
    json.setBoolean("primary_enabled", primaryEnabled.value);
    json.setBoolean("secondary_enabled", secondaryEnabled.value);
    json.setBoolean("inner_glow", innerGlow.value);
    json.setString("shape", ringShapeName(shape));
    if (fill.value)
        json.putObject("fill").setString("color", colorText(fillColor.value));
    else
        json.putNull("fill");
}

bool RingSettings::fromJson(const ojson::Object& json) {
    const ojson::String* primary = json.tryGetString("primary_color");
    const ojson::String* secondary = json.tryGetString("secondary_color");
    if (!primary || !secondary) return false;
    readSwitch(json, "primary_enabled", primaryEnabled);
    readSwitch(json, "secondary_enabled", secondaryEnabled);
    readSwitch(json, "inner_glow", innerGlow);
    readAnimated(json, "Vcircle_diameter", circleDiameter);
    readAnimated(json, "Vopacity", opacity);
    readAnimated(json, "Vheight", height);
    if (!readColorText(primary->payload(), primaryColor)) return false;
    if (!readColorText(secondary->payload(), secondaryColor)) return false;
    if (const ojson::String* name = json.tryGetString("shape"))
        if (std::optional<RingShape> known = ringShapeFromName(name->payload())) shape = *known;
    if (const ojson::String* older = json.tryGetString("fill_color")) {
        readColorText(older->payload(), fillColor);
        fill.set(true);
    }
    const ojson::Value* fillValue = json.find("fill");
    if (!fillValue) return true;
    if (const ojson::Object* object = fillValue->asObject()) {
        fill.set(true);
        if (const ojson::String* color = object->tryGetString("color")) readColorText(color->payload(), fillColor);
    } else {
        fill.set(false);
    }
    return true;
}

void RingSettings::appendAnimatedProperties(std::vector<AnimatedPropertyEntry>& list) {
    list.push_back({&circleDiameter, "circle_diameter", 0});
    list.push_back({&opacity, "opacity", 0});
}

void RingSettings::clearKeyframes() {
    circleDiameter.clearKeyframes();
    opacity.clearKeyframes();
}

void onRingShapeSelected(RingSettings& settings, Func<void()>& changed, std::string_view key) {
    if (std::optional<RingShape> shape = ringShapeFromName(key)) settings.shape = *shape;
    if (changed) changed();
}

}  // namespace visual
