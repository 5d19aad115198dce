#include "assembling/strip/strip_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assembling/manager/manager.h"
#include "cards/timeline/timeline.h"
#include "cards/video_player/player_host.h"
#include "gui/root.h"
#include "util/co/coro.h"
#include "util/float_to_int.h"
#include "util/json/json.h"
#include "util/localisation.h"
#include "util/str/value_text.h"

namespace assembling {

namespace {

std::string timerText(PlayerHost& host, std::string_view key) {
    const Localisation* localisation = host.guiRoot().localisation();
    return localisation ? localisation->translate(key) : std::string(key);
}

}  // namespace

StripTimer::StripTimer(Manager& manager, Shared<Track> track) : Strip(manager, std::move(track)) {
    Vec4f accent;
    if (manager.host().guiRoot().findColor("accent", accent)) accent_color = {accent.x, accent.y, accent.z};
    setKnownDuration(DefaultDuration);
    setName(timerText(manager.host(), "OBJECT_TYPE.TIMER"));
    updateEntity();
}

StripTimer::~StripTimer() = default;

i32 StripTimer::shownSeconds(double montageSeconds, double stripStartSeconds, float shift) {
    const double elapsed = montageSeconds - stripStartSeconds + static_cast<double>(shift);
    if (!(elapsed > 0.0)) return 0;
    return static_cast<i32>(std::min(std::trunc(elapsed), 2147483647.0));
}

std::string StripTimer::clockText(i32 seconds) {
    return str::formatTimeRange(static_cast<float>(std::max(seconds, 0)), {}, false);
}

TimerBannerLayout StripTimer::bannerLayout(std::string_view clock, bool leftLogo, bool rightLogo) {
    TimerBannerLayout layout;
    const std::size_t n = clock.size();
    layout.clock_point_size = n < 6 ? 20 : 17;
    layout.clock_margin_top = n <= 5 ? -1.0f : 1.0f;
    layout.clock_box_width = n == 4 ? 50.0f : 60.0f;
    layout.team_left_spacing = leftLogo ? 4.0f : 0.0f;
    layout.team_right_spacing = rightLogo ? 4.0f : 0.0f;
    layout.team_left_box_width = leftLogo ? 70.0f : 48.0f;
    layout.team_right_box_width = rightLogo ? 70.0f : 48.0f;
    layout.logo_left_side = leftLogo ? BannerGridHeight : 0.0f;
    layout.logo_right_side = rightLogo ? BannerGridHeight : 0.0f;
    return layout;
}

void StripTimer::getDuration(StripContext*, DurationCallback callback) { callback(knownDuration().value_or(0)); }

void StripTimer::toJson(ojson::Object& out, const StorageSettings& settings) {
    Strip::toJson(out, settings);
    out.setString("team_left", team_left);
    out.setString("team_right", team_right);
    char accent[96];
    std::snprintf(accent, sizeof accent, "%g %g %g", accent_color.x, accent_color.y, accent_color.z);
    out.setString("accent_color", accent);
    out.setFloat("time_shift", time_shift.value);
    team_left_image.writeJson("team_left_absolute", "team_left_relative", out);
    team_right_image.writeJson("team_right_absolute", "team_right_relative", out);
}

co::Task<bool> StripTimer::parseJSON(const ojson::Object& in, const StorageSettings& settings) {
    const bool baseRead = co_await Strip::parseJSON(in, settings);
    co_return baseRead&& readTimerKeys(in);
}

bool StripTimer::readTimerKeys(const ojson::Object& in) {
    in.readString("team_left", team_left);
    in.readString("team_right", team_right);
    std::string accent;
    if (in.readString("accent_color", accent)) {
        float read[3] = {accent_color.x, accent_color.y, accent_color.z};
        const int parsed = std::sscanf(accent.c_str(), "%g %g %g", &read[0], &read[1], &read[2]);
        float* fields[3] = {&accent_color.x, &accent_color.y, &accent_color.z};
        for (int i = 0; i < std::max(parsed, 0); ++i) *fields[i] = read[i];
    }
    float shift = 0.0f;
    if (in.readNumber("time_shift", shift)) time_shift.set(shift);
    team_left_image.readJson("team_left_absolute", "team_left_relative", in);
    team_right_image.readJson("team_right_absolute", "team_right_relative", in);
    updateEntity();
    return true;
}

void StripTimer::applyTimelineRange(ManagerContext* context, const TimelineEntity& entity) {
    const double frames = static_cast<double>(manager().framerate()) * (entity.end - entity.start);
    setKnownDuration(truncateToUInt64(frames));
    setPositionFromRange(context, entity);
}

void StripTimer::addMinute() { time_shift.set(time_shift.value + 60.0f); }

void StripTimer::removeMinute() { time_shift.set(std::max(0.0f, time_shift.value - 60.0f)); }

}  // namespace assembling
