#include "cards/media_list/media_icon_path.h"

std::string_view mediaIconPath(std::string_view name) {
    for (const MediaIconEntry& entry : mediaIconTable)
        if (entry.name == name) return entry.image;
    return {};
}
