// The cover picture of an audio clip: the media's thumbnail, asked for when the clip is set and
// faded in on the sound page when it arrives.

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/easing.h"
#include "gui/widgets/image.h"
#include "util/render/texture.h"
#include "workspace/media/media.h"
#include "workspace/workspace_thumbnail.h"

namespace {

constexpr float CoverFadeSeconds = 0.5f;

}  // namespace

void VideoPlayer::P::requestCoverPicture() {
    if (!workspace || !clip) return;
    Shared<media::Media> media = clip->media();
    if (!media) return;
    // Bound to the clip: a picture arriving after the next set-clip is dropped.
    workspace::thumbnailGet(*workspace, clipWatchers, media->id(),
                            [this](ThumbnailImage&& picture) { coverPictureArrived(std::move(picture)); }, {});
}

void VideoPlayer::P::coverPictureArrived(ThumbnailImage&& picture) {
    if (picture.failed || picture.width <= 0 || picture.height <= 0 || !picture.rgb.data()) return;
    if (!renderer) return;
    auto texture = std::make_shared<Texture>(renderer);
    texture->create(*renderer, TextureFilter::Linear, 0);
    // Rows of three bytes are not padded to four: unpack them byte by byte.
    texture->upload(picture.rgb.data(), static_cast<u32>(picture.width), static_cast<u32>(picture.height),
                    TextureFormat::RGB8, UploadOptions{.unpackAlignment = 1});
    coverTexture = std::move(texture);
    coverOpacity = 0.0f;
    viewport->scheduleTimer(gui::Easing::InQuad, CoverFadeSeconds,
                            [this, alive = clipWatchers.makeWatcher()](float step) {
                                if (alive->isValid()) setPreviewFade(step);
                            });
    requestRender();
}
