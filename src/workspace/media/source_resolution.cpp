#include "workspace/media/source_resolution.h"

#include "workspace/host.h"
#include "workspace/media/cut.h"
#include "workspace/media/dynamic_drawing.h"

Shared<media::Media> resolveRawVideoFile(workspace::Host* notifier, const Shared<media::Media>& media, float* offset) {
    if (!media) return {};
    switch (media->type()) {
        case media::Type::file:
            if (offset) *offset = 0;
            return media;
        case media::Type::cut: {
            const auto& cut = static_cast<const media::Cut&>(*media);
            if (offset) *offset = cut.cutBegin();
            return cut.submedia();
        }
        default:
            if (notifier) notifier->notify(NotificationTitle::error, notifier->translate("ERROR_RAW_VIDEO_FOOTAGE"));
            return {};
    }
}

Shared<media::Media> resolveSourceMedia(const Shared<media::Media>& media) {
    Shared<media::Media> current = media;
    // A loop rather than recursion: a chain of drawings is only as deep as the media table allows.
    while (current && current->type() == media::Type::dynamic_drawing)
        current = static_cast<const media::DynamicDrawing&>(*current).sourceMedia();
    return current;
}

void inheritSourceBurnout(Shared<media::Media>& media) {
    Shared<media::Media> source = resolveSourceMedia(media);
    if (!source || source == media || media->burnout()) return;
    if (source->burnout()) media->setBurnout(source->burnout());
}
