#pragma once
// The media kinds and the kinds of a media's file, with the names under which the media table
// stores them.

#include <string_view>

#include "util/types.h"

namespace media {

enum class Type : u32 {
    unknown = 0,
    file = 1,
    cut = 2,
    dynamic_drawing = 3,
    player_layout = 4,
    assembling = 5,
    static_drawing = 6,
    tactical_board = 7,
};

enum class FileType : u8 {
    none = 0,
    video = 1,
    image = 2,
    audio = 3,
    not_found = 100,
};

// "unknown", "file" ... "tactical_board" for 0 to 7; the empty text for any other value.
std::string_view typeName(Type type);
// The exact inverse for "file" to "tactical_board"; any other text (also "unknown") gives 0.
Type typeFromName(std::string_view name);

// "video", "image", "audio", "not_found"; the empty text for any other value.
std::string_view fileTypeName(FileType type);
// 1, 2, 3 and 100 for those four names; any other text gives 0.
FileType fileTypeFromName(std::string_view name);

}  // namespace media
