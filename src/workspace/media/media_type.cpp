#include "workspace/media/media_type.h"

#include <array>

namespace media {

namespace {

constexpr std::array<std::string_view, 8> kTypeNames = {
    "unknown", "file", "cut", "dynamic_drawing", "player_layout", "assembling", "static_drawing", "tactical_board",
};

struct FileTypeName {
    FileType type;
    std::string_view name;
};
constexpr std::array<FileTypeName, 4> kFileTypeNames = {{
    {FileType::video, "video"},
    {FileType::image, "image"},
    {FileType::audio, "audio"},
    {FileType::not_found, "not_found"},
}};

}  // namespace

std::string_view typeName(Type type) {
    const auto index = static_cast<u32>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view();
}

Type typeFromName(std::string_view name) {
    // Index 0 ("unknown") is deliberately not matched: it reads as 0 like any other text.
    for (u32 i = 1; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) return static_cast<Type>(i);
    }
    return Type::unknown;
}

std::string_view fileTypeName(FileType type) {
    for (const FileTypeName& entry : kFileTypeNames) {
        if (entry.type == type) return entry.name;
    }
    return {};
}

FileType fileTypeFromName(std::string_view name) {
    for (const FileTypeName& entry : kFileTypeNames) {
        if (entry.name == name) return entry.type;
    }
    return FileType::none;
}

}  // namespace media
