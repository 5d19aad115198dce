#pragma once
// A grey raw file played as a clip, and a workspace whose clips draw through the YUV shader on
// the GPU: what the cut detection tests feed their detector with.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clip/clip.h"
#include "clip/frame.h"
#include "clip/frame_draw.h"
#include "gl_test_support.h"
#include "workspace/workspace_test_support.h"

namespace gltest {

// The frames of a grey raw file, each acquired as a 4:2:0 frame with neutral chroma.
class GrayFramesClip : public clip::Clip {
public:
    GrayFramesClip(Workspace& workspace, const std::string& path) : Clip(workspace) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    clip::ClipKind kind() const override { return clip::ClipKind::video; }
    void update() override {}
    int frameCount() override { return static_cast<int>(bytes_.size() / FrameBytes); }
    bool seekFrame(int frame) override {
        current_ = frame;
        return true;
    }
    int currentFrame() override { return current_; }
    float currentTime() override { return current_ / fps(); }
    float duration() override { return frameCount() / fps(); }
    clip::ClipSize size() override { return {256, 256}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25.0f; }
    bool acquireFrame(Shared<clip::Frame>& out) override {
        auto frame = std::make_shared<clip::Frame>();
        frame->format = 0;  // yuv420p
        frame->kind = clip::FrameKind::planarYuv;
        frame->width = 256;
        frame->height = 256;
        frame->lumaStride = 256;
        frame->uStride = frame->vStride = 128;
        frame->uRows = frame->vRows = 128;
        const auto* first = reinterpret_cast<const u8*>(bytes_.data()) +
                            static_cast<std::size_t>(current_) * FrameBytes;
        frame->ownY.assign(first, first + FrameBytes);
        frame->ownU.assign(128 * 128, 128);
        frame->ownV.assign(128 * 128, 128);
        out = std::move(frame);
        return true;
    }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    static constexpr std::size_t FrameBytes = 256 * 256;
    std::vector<char> bytes_;
    int current_ = 0;
};

class GrayClipOnTheGpu : public gltest::RendererTest {
protected:
    void SetUp() override {
        gltest::RendererTest::SetUp();
        ASSERT_TRUE(shader.create(*renderer));
        host.clipRenderer = renderer.get();
        host.clipShader = &shader;
        ws = workspace::makeWorkspace(&host, dir.str());
    }
    void TearDown() override {
        ws.reset();
        gltest::RendererTest::TearDown();
    }

    ws_test::TempDir dir;
    ws_test::FakeHost host;
    clip::YuvShader shader;
    Shared<Workspace> ws;
};

}  // namespace gltest
