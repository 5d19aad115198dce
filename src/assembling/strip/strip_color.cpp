#include "assembling/strip/strip_color.h"

#include <cmath>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_context.h"
#include "assembling/strip_shader_programs.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/root.h"
#include "util/co/coro.h"
#include "util/float_to_int.h"
#include "util/json/json.h"
#include "util/localisation.h"
#include "util/math/mat4.h"
#include "util/render/gl_enums.h"
#include "util/render/renderer.h"
#include "util/render/texture.h"
#include "util/str/vector_text.h"

namespace assembling {

namespace {

std::string translated(PlayerHost& host, std::string_view key) {
    const Localisation* localisation = host.guiRoot().localisation();
    return localisation ? localisation->translate(key) : std::string(key);
}

}  // namespace

StripColor::StripColor(Manager& manager, Shared<Track> track)
    : Strip(manager, std::move(track)), opacity_(manager.animationContext(), frameOffsetSource()) {
    opacity_.setLimits(0.0f, 1.0f);
    opacity_.setValue(1.0f);
    setKnownDuration(DefaultDuration);
    setName(translated(manager.host(), "COLOR"));
    updateEntity();
}

StripColor::~StripColor() = default;

void StripColor::getDuration(StripContext*, DurationCallback callback) { callback(knownDuration().value_or(0)); }

void StripColor::setColor(Vec3f color) {
    color_ = color;
    manager().timeline().setEntityColor(timelineEntity(), color);
}

void StripColor::toJson(ojson::Object& out, const StorageSettings& settings) {
    Strip::toJson(out, settings);
    out.setString("color", str::formatFloats(color_));
    opacity_.toJson(out.putObject("opacity"));
}

co::Task<bool> StripColor::parseJSON(const ojson::Object& in, const StorageSettings& settings) {
    if (!co_await Strip::parseJSON(in, settings)) co_return false;
    std::string text;
    Vec3f color = color_;
    if (!in.readString("color", text) || !str::scanFloats(text, color)) co_return false;
    color_ = color;
    if (!opacity_.fromJson(in.tryGetObject("opacity"))) co_return false;
    manager().timeline().setEntityColor(timelineEntity(), color_);
    updateEntity();
    co_return true;
}

void StripColor::shiftKeyframes(i32 frames) {
    Strip::shiftKeyframes(frames);
    opacity_.shiftKeyframes(frames);
}

void StripColor::copySettingsFrom(const Strip& source) {
    Strip::copySettingsFrom(source);
    const auto* colour = dynamic_cast<const StripColor*>(&source);
    if (!colour || colour == this) return;
    color_ = colour->color_;
    opacity_ = colour->opacity_;
}

void StripColor::applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) {
    const float rate = manager().framerate();
    const float frames = rate * (entity.end - entity.start);
    setKnownDuration(truncateToUInt64(static_cast<double>(frames)));
    setPositionFromRange(context, entity);
}

void StripColor::animatedProperties(std::vector<AnimatedProperty>& list) {
    Strip::animatedProperties(list);
    list.push_back({&opacity_, "opacity", 0});
}

std::array<float, 12> StripColor::croppedQuad(float left, float top, float right, float bottom) {
    const float x0 = left;
    const float y0 = top;
    const float x1 = 1.0f - right;
    const float y1 = 1.0f - bottom;
    return {x0, y0, x0, y1, x1, y1, x0, y0, x1, y1, x1, y0};
}

u64 StripColor::draw(const StripDrawArgs& args) {
    StripShaderPrograms* programs = StripShaderPrograms::of(manager().host());
    if (!programs) return 0;
    const StripColorProgram& strip = programs->colorProgram();
    if (!strip.linked) return 0;
    const TransitionState transition = transitionState(args.context);
    strip.program.use();
    strip.program.setUniformVec4(strip.color, {color_.x, color_.y, color_.z, opacity_.value()});
    strip.program.setUniformInt(strip.transitionType, transition.type);
    strip.program.setUniformFloat(strip.transitionTime, transition.amount);
    if (transition.image) transition.image->bind(StripShaderPrograms::TransitionUnit);

    const TransformAttributes& t = transform();
    const float scale = t.scale.value();
    const Vec2f size{scale * (t.right.value() - t.left.value()), scale * (t.bottom.value() - t.top.value())};
    const Vec2f centre{(t.left.value() + t.right.value()) * 0.5f, (t.top.value() + t.bottom.value()) * 0.5f};
    const Mat4 model = Mat4::translateRotateScale(centre, size, {0.5f, 0.5f}, t.angle.value());

    const std::array<float, 12> quad = croppedQuad(t.cropLeft.value(), t.cropTop.value(), t.cropRight.value(),
                                                   t.cropBottom.value());
    programs->quadArray.bind();
    programs->quadBuffer.bind();
    programs->quadBuffer.setData(sizeof(quad), quad.data());
    programs->quadBuffer.setAttribute(0, 2);
    programs->quadBuffer.setAttribute(1, 2);
    programs->quadArray.enableAttributes(0, 1);
    strip.program.setUniformMat4(model);
    programs->quadBuffer.draw(gl::Triangles);
    VertexArray::unbind();
    return 0;
}

}  // namespace assembling
