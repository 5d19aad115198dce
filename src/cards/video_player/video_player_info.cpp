// The technical summary of what the player shows: logged once per clip at its first frame, and
// shown in a small panel over the picture while the tools menu's switch is on.

#include <cstdio>

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "clip/frame.h"
#include "gui/root.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "util/log.h"
#include "workspace/media/media.h"
#include "workspace/media/media_type.h"

namespace {

constexpr std::size_t InfoTextCapacity = 2048;

}  // namespace

std::string VideoPlayer::P::videoInfoText() {
    const clip::Frame* shown = frame.get();
    unsigned width = 0;
    unsigned height = 0;
    double fps = 0.0;
    unsigned current = 0;
    unsigned count = 0;
    double duration = -1.0;
    std::string type = "null";
    std::string rootUuid = "null";
    std::string cloudUuid = "null";
    if (clip) {
        const clip::ClipSize size = clip->size();
        width = size.width;
        height = size.height;
        fps = clip->fps();
        current = static_cast<unsigned>(std::max(0, clip->currentFrame()));
        count = static_cast<unsigned>(std::max(0, clip->frameCount()));
        duration = clip->duration();
        if (Shared<media::Media> media = clip->media()) {
            type = std::string(media::typeName(media->type()));
            rootUuid = media->uuid().toString();
            if (const Optional<MediaUuid> cloud = media->cloudUuid(); cloud.has_value())
                cloudUuid = cloud.value().toString();
        }
    }
    const int rotation = shown ? shown->rotation : 0;
    double realAspect = 0.0;
    if (shown && shown->width > 0 && shown->height > 0) {
        const double w = rotation == 1 ? shown->height : shown->width;
        const double h = rotation == 1 ? shown->width : shown->height;
        realAspect = w / h * shown->sampleAspectRatio;
    }
    char text[InfoTextCapacity];
    std::snprintf(text, sizeof text,
                  "[Resolution %ux%u] [Linesize %u] [Rotation %s]\n[HDR %u] [Interlaced %u] [Full color range %u]\n"
                  "[FPS %g] [Frames %u/%u]\n[Duration %g]\n[Internal pixel ratio %g] [Real aspect ratio %g]\n"
                  "[Media type %s]\n[Media Root UUID %s]\n[Media Cloud UUID %s]",
                  width, height, shown ? static_cast<unsigned>(std::max(0, shown->lumaStride)) : 0u,
                  rotation == 1   ? "90"
                  : rotation == 2 ? "180"
                                  : "normal",
                  shown && shown->highBitDepth ? 1u : 0u, shown && shown->interlaced ? 1u : 0u,
                  shown && shown->limitedRange ? 0u : 1u, fps, current, count, duration,
                  shown ? static_cast<double>(shown->sampleAspectRatio) : 0.0, realAspect, type.c_str(),
                  rootUuid.c_str(), cloudUuid.c_str());
    return text;
}

void VideoPlayer::P::logVideoInfo() {
    log::write(log::Info, "VideoPlayer: Current video info:");
    const std::string text = videoInfoText();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        log::write(log::Info, "{}", std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
}

void VideoPlayer::P::updateInfoPanel() {
    if (!infoPanelOn) {
        if (Shared<gui::Widget> panel = infoPanel.lock()) panel->removeFromParent();
        infoPanel.reset();
        infoPanelText.reset();
        return;
    }
    Shared<gui::Text> text = infoPanelText.lock();
    if (!infoPanel.lock() || !text) {
        const Vec4f colour = root ? root->getColor("background_black") : Vec4f{0.0f, 0.0f, 0.0f, 1.0f};
        auto panel = gui::makeChild<gui::Flow>(*viewport);
        panel->setBackgroundColor({colour.x, colour.y, colour.z, 0.5f});
        panel->setBackgroundPadding({4.0f, 4.0f, 4.0f, 4.0f});
        panel->setMarginTop(8.0f);
        panel->setMarginLeft(8.0f);
        panel->setAlignHoriz(gui::AlignHoriz::Left);
        text = gui::makeChild<gui::Text>(*panel);
        infoPanel = panel;
        infoPanelText = text;
    }
    text->setText(videoInfoText());
}
