// The media strip's own JSON keys, after the common ones. A preset (preset_only) carries the
// strip's look without its media, cut range or facts learned from the media.

#include <cstdio>

#include "assembling/manager/manager.h"
#include "assembling/strip/strip_media.h"
#include "util/co/coro.h"
#include "util/json/json.h"
#include "workspace/media/media.h"
#include "workspace/media_load.h"

namespace assembling {

namespace {

std::string formatColor(Vec3f color) {
    char text[96];
    std::snprintf(text, sizeof text, "%g %g %g", static_cast<double>(color.x), static_cast<double>(color.y),
                  static_cast<double>(color.z));
    return text;
}

std::optional<Vec3f> scanColor(const std::string& text) {
    Vec3f color;
    if (std::sscanf(text.c_str(), "%g %g %g", &color.x, &color.y, &color.z) != 3) return std::nullopt;
    return color;
}

}  // namespace

void StripMedia::toJson(ojson::Object& out, const StorageSettings& settings) {
    Strip::toJson(out, settings);
    const bool whole = !settings.preset_only;
    if (localBurnoutData_) localBurnoutData_->toJson(out.putObject("local_burnout_data"), true);
    if (speed_ != 1.0f) out.setFloat("speed", speed_);
    if (audioParams_ && (audioParams_->fadeInEnabled.get() || audioParams_->fadeOutEnabled.get())) {
        ojson::Object& audio = out.putObject("audio_params");
        if (audioParams_->fadeInEnabled.get()) audio.setFloat("fade_in_duration", audioParams_->fadeInDuration.get());
        if (audioParams_->fadeOutEnabled.get())
            audio.setFloat("fade_out_duration", audioParams_->fadeOutDuration.get());
    }
    if (whole && media_) {
        out.setInt64("media_id", media_->id().value);
        out.setInt64("cut_begin", cutBegin_);
        out.setInt64("cut_end", cutEnd_);
    }
    if (whole && durationOriginal_ != 0) out.setInt64("duration_original", durationOriginal_);
    if (whole && framerateOriginal_) out.setFloat("framerate_original", *framerateOriginal_);
    if (whole && stopframeIndex_) out.setInt64("stopframe_index", *stopframeIndex_);
    if (whole && projectSpeedMultiplier_ != 1.0f) out.setFloat("project_speed_multiplier", projectSpeedMultiplier_);
    if (reversed_) out.setBoolean("reversed", true);
    if (pitchRenderMode_) out.setBoolean("pitch_render_mode", true);
    if (transparentBackground_) out.setBoolean("transparent_background", true);
    volume_.toJson(out.putObject("Vvolume"));
    opacity_.toJson(out.putObject("Vopacity"));
    compositionData_.toJson(out.putObject("composition_data"));
    if (blendAdd_) out.setBoolean("blend_add", true);
    if (customColor_) out.setString("custom_color", formatColor(*customColor_));
}

co::Task<bool> StripMedia::parseJSON(const ojson::Object& in, const StorageSettings& settings) {
    if (!co_await Strip::parseJSON(in, settings)) co_return false;
    if (const ojson::Object* burnout = in.tryGetObject("local_burnout_data")) {
        localBurnoutData_.emplace();
        localBurnoutData_->fromJson(*burnout);
    }
    float number = 0.0f;
    if (in.readNumber("speed", number)) speed_ = clampSpeed(number);
    if (const ojson::Object* audio = in.tryGetObject("audio_params")) {
        // A fresh record: listeners of the old one are dropped with it.
        audioParams_ = std::make_unique<MediaAudioParams>();
        if (audio->readNumber("fade_in_duration", number)) {
            audioParams_->fadeInEnabled.set(true);
            audioParams_->fadeInDuration.set(number);
        }
        if (audio->readNumber("fade_out_duration", number)) {
            audioParams_->fadeOutEnabled.set(true);
            audioParams_->fadeOutDuration.set(number);
        }
    }
    if (!settings.preset_only) {
        i64 id = 0;
        if (!in.readNumber("media_id", id)) co_return false;
        workspace::MediaLoadResult loaded = co_await workspace::mediaLoad(manager().workspace(), MediaID{id});
        if (!loaded) co_return false;
        setMedia(loaded.get());
        i64 begin = 0;
        i64 end = 0;
        if (!in.readNumber("cut_begin", begin)) co_return false;
        cutBegin_ = begin;
        if (!in.readNumber("cut_end", end)) co_return false;
        cutEnd_ = end;
        i64 stopframe = 0;
        if (in.readNumber("stopframe_index", stopframe)) setStopframe(stopframe);
        in.readNumber("duration_original", durationOriginal_);
        if (in.readNumber("framerate_original", number)) framerateOriginal_ = saneFramerate(number);
        if (in.readNumber("project_speed_multiplier", number)) projectSpeedMultiplier_ = clampMultiplier(number);
    }
    in.readBoolean("pitch_render_mode", pitchRenderMode_);
    in.readBoolean("transparent_background", transparentBackground_);
    in.readBoolean("reversed", reversed_);
    if (const ojson::Object* value = in.tryGetObject("Vvolume")) volume_.fromJson(value);
    if (const ojson::Object* value = in.tryGetObject("Vopacity")) opacity_.fromJson(value);
    if (const ojson::Object* filters = in.tryGetObject("composition_data"))
        compositionData_.fromJson(*filters, manager().animationContext(), frameOffsetSource());
    in.readBoolean("blend_add", blendAdd_);
    std::string text;
    if (in.readString("custom_color", text)) {
        if (std::optional<Vec3f> color = scanColor(text)) customColor_ = color;
    }
    updateEntity();
    refreshEntity();
    co_return true;
}

}  // namespace assembling
