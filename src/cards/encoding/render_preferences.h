#pragma once
// The render settings window's remembered choices, kept as texts in the program's preferences
// database (the "video_encoder_last_" keys). A workspace whose host has no preferences database
// remembers nothing.

#include <string>
#include <string_view>
#include <utility>

#include "util/optional.h"
#include "util/types.h"

class Workspace;

namespace render_prefs {

inline constexpr std::string_view KeyContainer = "video_encoder_last_container";
inline constexpr std::string_view KeyAudioCodec = "video_encoder_last_audio_codec";
inline constexpr std::string_view KeyVideoCodec = "video_encoder_last_video_codec";
inline constexpr std::string_view KeyBurnoutEnabled = "video_encoder_last_burnout_enabled";
inline constexpr std::string_view KeyVideoCrf = "video_encoder_last_video_crf";
inline constexpr std::string_view KeyVideoBitrate = "video_encoder_last_video_bitrate";
inline constexpr std::string_view KeyAudioEnabled = "video_encoder_last_audio_enabled";
inline constexpr std::string_view KeyAudioBitrate = "video_encoder_last_audio_bitrate";
inline constexpr std::string_view KeyMaxResolution = "video_encoder_last_max_resolution";
inline constexpr std::string_view KeyOutputDir = "video_encoder_last_output_dir";

// The stored text; empty when absent or without a database.
Optional<std::string> preferenceGet(Workspace& workspace, std::string_view key);
void preferenceSet(Workspace& workspace, std::string_view key, std::string_view value);
// The stored text read as a decimal number; empty when absent or not a number.
Optional<int> preferenceGetInt(Workspace& workspace, std::string_view key);
void preferenceSetInt(Workspace& workspace, std::string_view key, int value);

// What the window restores. Values an encoder would refuse (a CRF outside 0..63, a video bitrate
// of 0 or less, a negative audio bitrate, a zero resolution) count as absent, so a damaged
// preferences file cannot make every render fail. So does a container the window does not offer.
struct RememberedChoices {
    Optional<std::string> container;
    Optional<std::string> audioCodec;
    Optional<std::string> videoCodec;
    Optional<bool> burnoutEnabled;
    Optional<int> videoCrf;
    Optional<int> videoBitrate;
    Optional<bool> audioEnabled;
    Optional<int> audioBitrate;
    Optional<std::pair<u32, u32>> maxResolution;
    Optional<std::string> outputDir;
};

RememberedChoices loadRememberedChoices(Workspace& workspace);

// "W H" read as two positive numbers; empty otherwise.
Optional<std::pair<u32, u32>> parseResolutionKey(std::string_view key);

}  // namespace render_prefs
