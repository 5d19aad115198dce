#include "cards/media_list/media_location.h"

#include "workspace/media/cut.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/file.h"

std::string mediaFilePath(const media::Media* media) {
    // A drawing drawn on a drawing is followed down; the depth bounds a broken chain.
    for (int depth = 0; media && depth < 16; ++depth) {
        if (auto file = dynamic_cast<const media::File*>(media)) return file->path();
        if (auto cut = dynamic_cast<const media::Cut*>(media)) {
            Shared<media::File> source = cut->submedia();
            return source ? source->path() : std::string();
        }
        auto drawing = dynamic_cast<const media::DynamicDrawing*>(media);
        if (!drawing) return {};
        Shared<media::Media> source = drawing->sourceMedia();
        media = source.get();
        if (!media) return {};
        // The source lives in the drawing, which outlives this loop.
    }
    return {};
}

std::string mediaFolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(path);
    // A file at the top of the file system lies in "/".
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}
