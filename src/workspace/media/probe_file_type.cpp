#include "workspace/media/probe_file_type.h"

#include <algorithm>
#include <array>
#include <string>

#include "workspace/host.h"

namespace media {

std::string lowerExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = last.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(last.substr(dot + 1));
    // Only ASCII names are listed, so other capitals cannot matter.
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return ext;
}

FileType probeFileType(workspace::Host& host, std::string_view path) {
    static constexpr std::array<std::string_view, 7> kImages = {"jpg", "jxl", "gif", "jpeg", "jfif", "webp", "avif"};
    static constexpr std::array<std::string_view, 4> kAudio = {"wav", "mp3", "opus", "flac"};
    const std::string ext = lowerExtension(path);
    if (std::find(kImages.begin(), kImages.end(), ext) != kImages.end()) return FileType::image;
    if (std::find(kAudio.begin(), kAudio.end(), ext) != kAudio.end()) return FileType::audio;
    return host.probeFileStreams(path);
}

}  // namespace media
