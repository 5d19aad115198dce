#pragma once
// The layouts of the media strip's settings: the sound file's (which also carries the picture
// elements, for a video that has sound settings) and the picture's.

#include <string_view>

namespace gui {
struct LayoutContract;
}

namespace assembling {

inline constexpr std::string_view StripMediaVisualLayout =
    "layouts/category/assembling/strip_settings_media_visual.xml";
inline constexpr std::string_view StripMediaAudioLayout = "layouts/category/assembling/strip_settings_media_audio.xml";

gui::LayoutContract stripMediaVisualLayoutContract();
gui::LayoutContract stripMediaAudioLayoutContract();

}  // namespace assembling
