// readMediaImage: the picture of a media, by its kind.

#include "encoding/picture/read_image.h"

#include "encoding/picture/media_thumbnail.h"

#include "workspace/media/cut.h"
#include "workspace/media/file.h"

bool readMediaImage(const Shared<media::Media>& media, ReadImageResult& result, const ReadImageSettings& settings) {
    if (!media) {
        result.failed = true;
        return false;
    }
    ReadImageSettings own = settings;
    own.media = media;
    switch (media->type()) {
        case media::Type::file: return readImageFile(static_cast<const media::File&>(*media).path(), result, own);
        case media::Type::cut: {
            const Shared<media::File> source = static_cast<const media::Cut&>(*media).submedia();
            // A cut whose source is gone has no picture to give: that is a failure, not an empty success.
            if (!source) {
                result.failed = true;
                return false;
            }
            return readImageFile(source->path(), result, own);
        }
        case media::Type::dynamic_drawing:
        case media::Type::player_layout:
        case media::Type::tactical_board: {
            // Their stored preview, as the thumbnail store decodes it.
            ThumbnailImage preview;
            renderMediaThumbnail(media, preview, own);
            if (preview.failed || !preview.rgb) {
                result.failed = true;
                return false;
            }
            result.duration = preview.duration;
            result.width = preview.width;
            result.height = preview.height;
            result.stride = preview.stride;
            result.rgb = std::move(preview.rgb);
            result.rgba = {};
            result.failed = false;
            return true;
        }
        default:
            // Montages and static drawings have no picture here.
            result.failed = true;
            return false;
    }
}
