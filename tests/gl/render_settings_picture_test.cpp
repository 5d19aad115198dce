// The render settings window and the burned-in text popup over the main window:
// render_window.png (one video on mp4 with its thumbnail, name and a range of 1.5 s to 6 s) and
// burnout_popup.png (a two-line text over the placeholder photo, with its presets box).

#include <gtest/gtest.h>

#include <filesystem>

#include "cards/encoding/burnout_text.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "clip/clip_kinds_support.h"
#include "clip/frame_draw.h"
#include "encoding/picture/media_thumbnail.h"
#include "gui/widgets/image.h"
#include "gui/widgets/text.h"
#include "gui/widgets/window.h"
#include "main_window_picture.h"
#include "program/preferences_db.h"
#include "program/settings.h"
#include "support/test_media.h"
#include "util/render/texture.h"
#include "workspace/media/file.h"
#include "workspace/media_save.h"
#include "workspace/workspace_test_support.h"

namespace {

using guitest::Pixels;

constexpr int RenderPictureWidth = 900;
constexpr int RenderPictureHeight = 640;

class RenderPictureHost : public ws_test::FakeHost {
public:
    std::string translate(std::string_view key) override {
        return language ? language->translate(key) : std::string(key);
    }
    Renderer* renderer() override { return renderer_; }
    clip::YuvShader* yuvShader() override { return shader; }
    gui::Widget* programTopWidget() override { return top; }
    PreferencesDb* preferencesDb() override { return prefs; }
    Settings* programSettings() override { return &settings; }
    Shared<Texture> makeTexture(const Image& image) override {
        if (!renderer_) return nullptr;
        auto texture = std::make_shared<Texture>(renderer_);
        texture->create(*renderer_, TextureFilter::Linear, 0);
        texture->uploadImage(image);
        return texture;
    }
    void renderMediaThumbnail(const Shared<media::Media>& media, ThumbnailImage& out,
                              ReadImageSettings settings) override {
        ::renderMediaThumbnail(media, out, std::move(settings));
    }

    Localisation* language = nullptr;
    Renderer* renderer_ = nullptr;
    clip::YuvShader* shader = nullptr;
    gui::Widget* top = nullptr;
    PreferencesDb* prefs = nullptr;
    Settings settings;
};

class RenderSettingsPicture : public guitest::MainWindowPicture {
protected:
    RenderSettingsPicture() : MainWindowPicture(RenderPictureWidth, RenderPictureHeight) {}

    void SetUp() override {
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(shader.create(*renderer));
        Settings scratch;
        std::filesystem::create_directories(dir.file("prefs"));
        ASSERT_TRUE(prefs.open(scratch, dir.file("prefs")));
        host.language = &language;
        host.renderer_ = renderer.get();
        host.shader = &shader;
        host.top = root.get();
        host.prefs = &prefs;
        std::filesystem::create_directories(dir.file("ws"));
        ws = workspace::makeWorkspace(&host, dir.file("ws"));
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        backdrop = gui::makeChild<guitest::DrawnWidget>(*root);
        backdrop->setRect({0, 0}, {RenderPictureWidth, RenderPictureHeight});
        backdrop->setBackgroundColor({0.11f, 0.12f, 0.14f, 1});
    }

    void TearDown() override {
        if (slot) slot->close();
        slot.reset();
        popup.reset();
        backdrop.reset();
        ws.reset();
        MainWindowPicture::TearDown();
    }

    Pixels renderTicking(int frames) {
        Pixels pixels;
        for (int i = 0; i < frames; ++i) {
            ws->tick();
            pixels = render(1);
        }
        return pixels;
    }

    ws_test::TempDir dir;
    clip::YuvShader shader;
    PreferencesDb prefs;
    RenderPictureHost host;
    Shared<Workspace> ws;
    Shared<guitest::DrawnWidget> backdrop;
    uniqptr<VideoEncoderWindowHandle> slot;
    uniqptr<BurnoutText> popup;
};

TEST_F(RenderSettingsPicture, OneVideoOnMp4WithItsThumbnailNameAndRange) {
    const std::string video = test_media::patternWithToneMp4(8);
    // A saved media: the thumbnail cache loads media by id.
    Shared<media::File> media = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(media->setPath(video));
    media->setName("Match 12 - corner kick");
    WatcherMaster saveScope;
    ASSERT_TRUE(ws_test::runTicking(*ws, workspace::mediaSave(*ws, saveScope, media, {}), std::chrono::seconds(60)));
    RenderRequest request;
    request.addMedia({media});
    openVideoEncoderWindow(*ws, slot, std::move(request));
    ASSERT_TRUE(slot && slot->dialog);
    VideoEncoderDialog& d = *slot->dialog;
    for (int i = 0; i < 600 && !(d.hasDuration && d.thumbnail); ++i) {
        renderTicking(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(d.hasDuration) << "the clip arrived";
    ASSERT_NE(d.thumbnail, nullptr) << "the thumbnail arrived";
    EXPECT_FLOAT_EQ(d.duration, 8.0f);
    d.setRangeFromDrag(VideoEncoderDialog::RangeEnd::end, 6.0f);
    d.setRangeFromDrag(VideoEncoderDialog::RangeEnd::begin, 1.5f);
    EXPECT_EQ(d.textRangeBegin->getText(), "From: 0:01");
    EXPECT_EQ(d.textRangeEnd->getText(), "To: 0:06");
    const Pixels pixels = renderTicking(20);
    pixels.savePng("render_window.png");
}

TEST_F(RenderSettingsPicture, TheBurnoutPopupWithATwoLinePreview) {
    popup = std::make_unique<BurnoutText>(*ws);
    BurnoutTextData owner;
    owner.loaded = true;
    owner.text = "Match 12 - corner kick\nSecond half, 63:10";
    owner.align_vert = BurnoutTextData::AlignVert::bottom;
    owner.background_color = {0.05f, 0.1f, 0.3f, 0.75f};
    owner.bottom_text_color = {1.0f, 0.85f, 0.3f};
    int changes = 0;
    popup->showSelector(
        *root, {true, true, false}, owner, [&](const BurnoutTextData&) { ++changes; }, nullptr, nullptr);
    ASSERT_TRUE(popup->isOpen());
    EXPECT_GE(changes, 1);
    ASSERT_NE(popup->previewFramebuffer(), nullptr);
    EXPECT_TRUE(popup->previewFramebuffer()->isCreated());
    popup->window()->setPosition({150, 60});
    const Pixels pixels = renderTicking(20);
    pixels.savePng("burnout_popup.png");
}

}  // namespace
