#pragma once
// A clip of the tests' own: a number of frames, each acquired as a frame whose width tells its
// index, ready or not as the test says.

#include <set>

#include "clip/clip.h"
#include "clip/frame.h"

namespace clip_test {

class FakeClip : public clip::Clip {
public:
    FakeClip(Workspace& workspace, int frames) : Clip(workspace), frames_(frames) {}

    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return frames_; }
    bool seekFrame(int frame) override {
        seeks.push_back(frame);
        current_ = frame;
        return true;
    }
    int currentFrame() override { return current_; }
    float currentTime() override { return current_ / fps(); }
    float duration() override { return frames_ / fps(); }
    clip::ClipSize size() override { return {64, 36}; }
    bool isFrameReady() override { return !neverReady.contains(current_); }
    float fps() override { return 25.0f; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        ++acquired;
        out = std::make_shared<clip::Frame>();
        out->width = current_;
        out->height = 1;
        return true;
    }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

    std::vector<int> seeks;
    std::set<int> neverReady;
    int acquired = 0;

private:
    int frames_;
    int current_ = 0;
};

}  // namespace clip_test
