#pragma once
// FrameColorStrip: an 8-pixel band under the player's picture in which every frame of the clip
// has a colour, given by keys at some frames and mixed linearly between them, with a light line
// at the current frame. Made by VideoPlayer::createFrameStrip and held by the caller; the texture
// is rebuilt on the next frame after a batch of key changes. GUI thread only.

#include <map>
#include <vector>

#include "util/co/watcher.h"
#include "util/math/vec.h"
#include "util/types.h"

class Texture;
class VideoPlayer;

namespace gui {
class Custom;
class Empty;
class Image;
}  // namespace gui

class FrameColorStrip {
public:
    // The widest row the texture holds; longer clips are sampled down to it.
    static constexpr u32 MaxTexels = 2048;

    explicit FrameColorStrip(VideoPlayer& owner);
    ~FrameColorStrip();
    FrameColorStrip(const FrameColorStrip&) = delete;
    FrameColorStrip& operator=(const FrameColorStrip&) = delete;

    void setColorKey(u32 frame, Vec3f colour);
    void clearKeys();
    // The posted work: the row of RGBA texels of every frame, then its texture.
    void rebuildTexture();

    // The RGBA row of `frameCount` frames (sampled down to MaxTexels) for the keys.
    static std::vector<u8> texelRow(const std::map<u32, Vec3f>& keys, u32 frameCount);

    bool hasKeys() const { return !keys_.empty(); }
    bool isTextureUpToDate() const { return upToDate_; }
    const std::vector<u8>& texels() const { return texels_; }
    gui::Empty* box() const { return box_.get(); }
    // The player is destroyed first: later changes touch no widget.
    void forgetOwner() { owner_ = nullptr; }

private:
    void postRebuild();
    void drawMarker();

    VideoPlayer* owner_;
    Shared<gui::Empty> box_;
    Shared<gui::Image> image_;
    Shared<gui::Custom> marker_;
    Shared<Texture> texture_;
    std::map<u32, Vec3f> keys_;
    std::vector<u8> texels_;
    bool upToDate_ = true;
    // Declared last, destroyed first: posted rebuilds and widget callbacks stop here.
    WatcherMaster scope_;
};
