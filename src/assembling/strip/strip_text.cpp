#include "assembling/strip/strip_text.h"

#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_context.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "util/co/coro.h"
#include "util/float_to_int.h"
#include "util/json/json.h"
#include "util/render/framebuffer.h"
#include "util/render/renderer.h"

namespace assembling {

StripText::StripText(Manager& manager, Shared<Track> track) : Strip(manager, std::move(track)) {
    transform().resizable = false;
    setKnownDuration(DefaultDuration);
    setName(nameFromText(appearance.text));
    updateEntity();
}

StripText::~StripText() = default;

std::string StripText::nameFromText(std::string_view text) {
    if (text.empty()) return "Text";
    return std::string(text.substr(0, text.find('\n')));
}

i32 StripText::baseSizeForHeight(u32 heightPx) { return static_cast<i32>(0.05 * static_cast<double>(heightPx)); }

void StripText::getDuration(StripContext*, DurationCallback callback) { callback(knownDuration().value_or(0)); }

void StripText::toJson(ojson::Object& out, const StorageSettings& settings) {
    Strip::toJson(out, settings);
    appearance.toJson(out);
}

co::Task<bool> StripText::parseJSON(const ojson::Object& in, const StorageSettings& settings) {
    const bool baseRead = co_await Strip::parseJSON(in, settings);
    co_return baseRead&& readAppearance(in);
}

bool StripText::readAppearance(const ojson::Object& in) {
    if (!appearance.fromJson(in)) return false;
    manager().timeline().setEntityColor(timelineEntity(), appearance.color);
    setName(nameFromText(appearance.text));
    updateEntity();
    return true;
}

void StripText::copySettingsFrom(const Strip& source) {
    Strip::copySettingsFrom(source);
    const auto* text = dynamic_cast<const StripText*>(&source);
    if (!text || text == this) return;
    appearance.copyFrom(text->appearance);
}

void StripText::applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) {
    const double frames = static_cast<double>(manager().framerate()) * (entity.end - entity.start);
    setKnownDuration(truncateToUInt64(frames));
    setPositionFromRange(context, entity);
}

void StripText::fitBoxToText() {
    PlayerHost& host = manager().host();
    const u32 height = manager().resolution().second;
    appearance.setBaseSize(baseSizeForHeight(height));
    appearance.prepare(measure_state_, host.fontRegular(), &host.guiRoot());
    TransformAttributes& t = transform();
    const Vec2f size = appearance.measure(measure_state_, height, t.scale.value());
    const float cx = (t.left.value() + t.right.value()) * 0.5f;
    const float cy = (t.top.value() + t.bottom.value()) * 0.5f;
    t.left.setValue(cx - size.x * 0.5f);
    t.right.setValue(cx + size.x * 0.5f);
    t.top.setValue(cy - size.y * 0.5f);
    t.bottom.setValue(cy + size.y * 0.5f);
}

void StripText::appearanceChanged() {
    fitBoxToText();
    manager().timeline().setEntityColor(timelineEntity(), appearance.color);
    setName(nameFromText(appearance.text));
}

void StripText::transformEditorRelease(Vec2f position, bool& redraw) {
    Strip::transformEditorRelease(position, redraw);
    fitBoxToText();
}

u64 StripText::draw(const StripDrawArgs& args) {
    if (!args.context) return 0;
    PlayerHost& host = manager().host();
    visual::TextRenderState& state = args.context->textContext();
    const u32 height = static_cast<u32>(args.target.height());
    appearance.setBaseSize(baseSizeForHeight(height));
    appearance.prepare(state, host.fontRegular(), &host.guiRoot());
    const TransformRect rect = transform().rect();
    appearance.draw(args.renderer, state, height, {rect.x, rect.y, rect.width, rect.height, rect.angle, rect.scale});
    return 0;
}

}  // namespace assembling
