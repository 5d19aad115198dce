#include "encoding/picture/media_thumbnail.h"

#include <cstring>

#include "encoding/picture/read_image.h"
#include "util/log.h"
#include "workspace/media/dynamic_drawing.h"
#include "workspace/media/player_layout.h"
#include "workspace/media_resources.h"
#include "workspace/workspace.h"

namespace {

void markFailed(ThumbnailImage& out) {
    out = ThumbnailImage{};
    out.failed = true;
}

// Bilinear resampling of packed RGB rows to `width`, the height following the aspect ratio.
void scaleToWidth(ThumbnailImage& picture, i32 width) {
    if (width <= 0 || width == picture.width || picture.width <= 0 || picture.height <= 0) return;
    const i32 height = std::max<i32>(1, static_cast<i32>(static_cast<i64>(picture.height) * width / picture.width));
    uniqdata<unsigned char> scaled = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(width) * 3 * height);
    const float sx = float(picture.width) / float(width);
    const float sy = float(picture.height) / float(height);
    for (i32 y = 0; y < height; ++y) {
        const float fy = std::max(0.0f, (y + 0.5f) * sy - 0.5f);
        const i32 y0 = std::min(static_cast<i32>(fy), picture.height - 1);
        const i32 y1 = std::min(y0 + 1, picture.height - 1);
        const float wy = fy - float(y0);
        for (i32 x = 0; x < width; ++x) {
            const float fx = std::max(0.0f, (x + 0.5f) * sx - 0.5f);
            const i32 x0 = std::min(static_cast<i32>(fx), picture.width - 1);
            const i32 x1 = std::min(x0 + 1, picture.width - 1);
            const float wx = fx - float(x0);
            for (int c = 0; c < 3; ++c) {
                auto at = [&](i32 px, i32 py) {
                    return float(picture.rgb[static_cast<std::size_t>(py) * picture.stride + px * 3 + c]);
                };
                const float top = at(x0, y0) * (1 - wx) + at(x1, y0) * wx;
                const float bottom = at(x0, y1) * (1 - wx) + at(x1, y1) * wx;
                scaled[(static_cast<std::size_t>(y) * width + x) * 3 + c] = static_cast<u8>(top * (1 - wy) +
                                                                                            bottom * wy + 0.5f);
            }
        }
    }
    picture.width = width;
    picture.height = height;
    picture.stride = width * 3;
    picture.rgb = std::move(scaled);
}

void readFrame(const Shared<media::Media>& media, ThumbnailImage& out, const ReadImageSettings& settings) {
    ReadImageResult read;
    if (!readMediaImage(media, read, settings) || read.failed || !read.rgb || read.width <= 0 || read.height <= 0) {
        markFailed(out);
        return;
    }
    // The reader's rows are packed already; its spare row is left behind.
    out = ThumbnailImage{};
    out.duration = read.duration;
    out.width = read.width;
    out.height = read.height;
    out.stride = read.width * 3;
    out.rgb = uniqdata<unsigned char>::copyOf(read.rgb.data(), static_cast<std::size_t>(out.stride) * out.height);
}

void readStoredPreview(const Shared<media::Media>& media, ThumbnailImage& out, const ReadImageSettings& settings) {
    Optional<i64> rowId;
    if (media->type() == media::Type::dynamic_drawing) {
        rowId = static_cast<const media::DynamicDrawing&>(*media).thumbnailId();
    } else {
        rowId = static_cast<const media::PlayerLayout&>(*media).thumbnailId();
    }
    // The workspace's connection belongs to its own thread; this read has one of its own.
    const std::string database = std::string(media->workspace().path()) + "/workspace.db";
    uniqdata<unsigned char> jpeg;
    if (!workspace::mediaResourceLoadReadOnly(database, "jpeg_thumbnail", rowId, jpeg) ||
        !decodeThumbnailRgb(jpeg.data(), jpeg.size(), out)) {
        markFailed(out);
        return;
    }
    out.duration = 0;
    if (settings.width) scaleToWidth(out, *settings.width);
}

}  // namespace

void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out, ReadImageSettings settings) {
    if (!media) {
        markFailed(out);
        return;
    }
    settings.media = media;
    switch (media->type()) {
        case media::Type::file:
        case media::Type::cut: readFrame(media, out, settings); return;
        case media::Type::dynamic_drawing:
        case media::Type::player_layout:
        case media::Type::tactical_board: readStoredPreview(media, out, settings); return;
        default: markFailed(out); return;
    }
}
