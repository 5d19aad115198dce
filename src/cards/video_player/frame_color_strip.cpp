#include "cards/video_player/frame_color_strip.h"

#include "cards/video_player/video_player_state.h"
#include "clip/clip.h"
#include "gui/painter.h"
#include "gui/render/renderer_backend.h"
#include "gui/root.h"
#include "gui/widgets/custom.h"
#include "gui/widgets/empty.h"
#include "gui/widgets/flow.h"
#include "gui/widgets/image.h"
#include "util/co/event_queue.h"
#include "util/render/texture.h"

namespace {

constexpr float StripHeight = 8.0f;

u8 colourByte(float value) { return static_cast<u8>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

}  // namespace

FrameColorStrip::FrameColorStrip(VideoPlayer& owner) : owner_(&owner) {
    VideoPlayer::P& p = owner.state();
    box_ = gui::makeChild<gui::Empty>(*p.stripParent);
    image_ = gui::makeChild<gui::Image>(*box_);
    image_->setFill(gui::ImageFill::Stretch);
    image_->setColor({1.0f, 1.0f, 1.0f, 0.5f});
    image_->setWidthFromParent(0.0f);
    image_->setHeightFromParent(0.0f);
    marker_ = gui::makeChild<gui::Custom>(*box_);
    marker_->setWidthFromParent(0.0f);
    marker_->setHeightFromParent(0.0f);
    gui::Empty* box = box_.get();
    box_->setOnLayout([this, box] {
        const float width = owner_ ? owner_->viewport()->dimensions.x : 0.0f;
        box->setDimensions({width, keys_.empty() ? 0.0f : StripHeight});
    });
    marker_->setOnDraw(scope_, [this](gui::Painter& painter) {
        if (keys_.empty() || !owner_) return;
        clip::Clip* clip = owner_->clip();
        gui::RendererBackend* backend = gui::rendererBackendOf(*marker_);
        if (!clip || !backend) return;
        const int count = clip->frameCount();
        if (count <= 0) return;
        const float x = marker_->dimensions.x * static_cast<float>(clip->currentFrame()) / static_cast<float>(count);
        backend->fillRect({1.0f, 1.0f, 1.0f, 0.8f}, painter.currentTransform() + Vec2f{x, 0.0f},
                          {1.0f, marker_->dimensions.y});
    });
    // A strip keyed before its clip was set has its frames to colour now.
    owner.clipChanged.subscribe(scope_, [this] {
        if (!upToDate_) postRebuild();
    });
    p.frameStrips.push_back(this);
}

FrameColorStrip::~FrameColorStrip() {
    if (owner_) std::erase(owner_->state().frameStrips, this);
    if (box_) box_->removeFromParent();
    scope_.cancelAll();
}

void FrameColorStrip::setColorKey(u32 frame, Vec3f colour) {
    keys_[frame] = colour;
    postRebuild();
}

void FrameColorStrip::clearKeys() {
    keys_.clear();
    postRebuild();
}

void FrameColorStrip::postRebuild() {
    upToDate_ = false;
    // The height follows whether there are keys.
    box_->markDirty();
    box_->invalidate();
    // One rebuild serves every change made before it runs: it finds the texture up to date.
    if (gui::Root* root = box_->root.get()) root->frameQueue()->post(scope_, [this] { rebuildTexture(); });
}

std::vector<u8> FrameColorStrip::texelRow(const std::map<u32, Vec3f>& keys, u32 frameCount) {
    std::vector<u8> row;
    if (keys.empty() || frameCount == 0) return row;
    const u32 entries = std::min(frameCount, MaxTexels);
    row.reserve(static_cast<std::size_t>(entries) * 4);
    for (u32 j = 0; j < entries; ++j) {
        const u32 i = frameCount > MaxTexels ? static_cast<u32>(static_cast<u64>(j) * frameCount / MaxTexels) : j;
        Vec3f colour;
        auto above = keys.lower_bound(i);
        if (above == keys.end()) {
            colour = std::prev(above)->second;
        } else if (above->first == i || above == keys.begin()) {
            colour = above->second;
        } else {
            auto below = std::prev(above);
            const float t = static_cast<float>(i - below->first) / static_cast<float>(above->first - below->first);
            colour = below->second * (1.0f - t) + above->second * t;
        }
        row.insert(row.end(), {colourByte(colour.x), colourByte(colour.y), colourByte(colour.z), 255});
    }
    return row;
}

void FrameColorStrip::rebuildTexture() {
    if (upToDate_) return;
    // Without keys the strip has no height and keeps its last texture; without a clip there are
    // no frames to colour yet, so the work waits for the next key change.
    if (keys_.empty() || !owner_ || !owner_->clip()) return;
    const int count = owner_->clip()->frameCount();
    if (count <= 0) return;
    texels_ = texelRow(keys_, static_cast<u32>(count));
    if (Renderer* renderer = owner_->state().renderer) {
        if (!texture_) {
            texture_ = std::make_shared<Texture>(renderer);
            texture_->create(*renderer, TextureFilter::Nearest, 0);
        }
        texture_->upload(texels_.data(), static_cast<u32>(texels_.size() / 4), 1, TextureFormat::RGBA8);
        image_->setTexture(texture_);
    }
    marker_->invalidate();
    upToDate_ = true;
}
