// The render window tried as a new user would, in a real X window (run by its CTest entry under
// xvfb-run): open it on a generated video, pick Matroska and VP9 with the pointer, press "Render
// to files" and answer the desktop's directory dialog (a fake zenity on PATH) with a temporary
// folder; the processing manager shows the job until it finishes, and the file holds VP9 video
// and Opus sound. A second render of the same video asks before replacing the file. Pictures:
// build/test-output/render_window_xvfb_progress.png and render_window_xvfb_overwrite.png.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/processing/encoding_task_card.h"
#include "app/processing/processing_manager.h"
#include "cards/encoding/video_encoder_dialog.h"
#include "clip/frame_draw.h"
#include "encoding/encode_jobs_tick.h"
#include "encoding/picture/media_thumbnail.h"
#include "gui/event.h"
#include "gui/layout/xml_layout.h"
#include "gui/menus/context_menu.h"
#include "gui/menus/dropdown_list.h"
#include "gui/popups/dialog_box.h"
#include "gui/widgets/button.h"
#include "gui/widgets/tabs.h"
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

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

using guitest::Pixels;

constexpr int XvfbPictureWidth = 1100;
constexpr int XvfbPictureHeight = 700;

class XvfbRenderHost : public ws_test::FakeHost {
public:
    std::string translate(std::string_view key) override {
        return language ? language->translate(key) : std::string(key);
    }
    Renderer* renderer() override { return renderer_; }
    clip::YuvShader* yuvShader() override { return shader; }
    gui::Widget* programTopWidget() override { return top; }
    PreferencesDb* preferencesDb() override { return prefs; }
    Settings* programSettings() override { return &settings; }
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

// The codec ids of the file's streams, video first.
std::pair<int, int> streamCodecs(const std::string& path) {
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.c_str(), nullptr, nullptr) < 0) return {-1, -1};
    avformat_find_stream_info(input, nullptr);
    int video = -1;
    int audio = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVCodecParameters* codec = input->streams[i]->codecpar;
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO) video = codec->codec_id;
        if (codec->codec_type == AVMEDIA_TYPE_AUDIO) audio = codec->codec_id;
    }
    avformat_close_input(&input);
    return {video, audio};
}

class RenderWindowOnXvfb : public guitest::MainWindowPicture {
protected:
    RenderWindowOnXvfb() : MainWindowPicture(XvfbPictureWidth, XvfbPictureHeight) {}

    void SetUp() override {
        if (!std::getenv("ORVANTA_RENDER_XVFB") || !std::getenv("DISPLAY")) GTEST_SKIP() << "runs under xvfb-run only";
        MainWindowPicture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(shader.create(*renderer));
        std::filesystem::create_directories(dir.file("prefs"));
        std::filesystem::create_directories(dir.file("ws"));
        std::filesystem::create_directories(dir.file("tools"));
        std::filesystem::create_directories(dir.file("out"));
        Settings scratch;
        ASSERT_TRUE(prefs.open(scratch, dir.file("prefs")));
        host.language = &language;
        host.renderer_ = renderer.get();
        host.shader = &shader;
        host.top = root.get();
        host.prefs = &prefs;
        host.settings.native_file_dialogs = true;
        ws = workspace::makeWorkspace(&host, dir.file("ws"));
        ASSERT_TRUE(ws_test::run(*ws, workspace::init(*ws, {})).isOk());
        encoding::EncodeJob::setCardMaker([](Weak<workspace::processing::ProcessingTask> task, Workspace& workspace,
                                             Weak<workspace::processing::TaskQueue> queue) {
            return std::make_shared<workspace::processing::EncodingTaskCard>(&workspace, std::move(queue),
                                                                             std::move(task));
        });
        mainLayout.load(root, "layouts/main.xml");
        manager = std::make_unique<app::ProcessingManager>(*mainLayout.getElementById("right_corner"), *ws,
                                                           ws->taskQueues().encoding);
        // The desktop's directory dialog answers with the output folder.
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        const std::string zenity = dir.file("tools") + "/zenity";
        std::ofstream(zenity) << "#!/bin/sh\nprintf '%s\\n' '" << dir.file("out") << "'\n";
        ::chmod(zenity.c_str(), 0755);
        ::setenv("PATH", (dir.file("tools") + ":" + savedPath).c_str(), 1);
    }

    void TearDown() override {
        if (!savedPath.empty()) ::setenv("PATH", savedPath.c_str(), 1);
        if (slot) slot->close();
        slot.reset();
        manager.reset();
        encoding::EncodeJob::setCardMaker(nullptr);
        ws.reset();
        MainWindowPicture::TearDown();
    }

    // One program frame: the workspace, the render jobs' share, the manager, the windows.
    Pixels frame() {
        ws->tick();
        encoding::tickEncodeJobs(*ws, 1);
        if (manager) manager->tick();
        return render(1);
    }

    bool frameUntil(const std::function<bool()>& done, int seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // A press and release at the widget's centre, as the window layer delivers them.
    void clickOn(const gui::Widget& widget) {
        frame();
        const Vec2f at = widget.cachedPosition + widget.dimensions * 0.5f;
        const i32 x = static_cast<i32>(at.x);
        const i32 y = static_cast<i32>(at.y);
        gui::Event move = gui::Event::pointer(gui::EventKind::MouseMove, x, y, 0);
        root->onEvent(move);
        frame();
        gui::Event down = gui::Event::pointer(gui::EventKind::MouseDown, x, y, 1);
        root->onEvent(down);
        gui::Event up = gui::Event::pointer(gui::EventKind::MouseUp, x, y, 1);
        root->onEvent(up);
        for (int i = 0; i < 3; ++i) frame();
    }

    template <class T>
    T* find(const std::function<bool(T&)>& match) {
        T* found = nullptr;
        std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
            if (auto* typed = dynamic_cast<T*>(&w); typed && match(*typed)) found = typed;
            for (const auto& child : w.children)
                if (child && !found) walk(*child);
        };
        walk(*root);
        return found;
    }

    std::vector<Shared<encoding::EncodeJob>> jobs() const {
        std::vector<Shared<encoding::EncodeJob>> out;
        for (std::size_t i = 0; i < ws->processingTaskCount(); ++i)
            if (auto job = std::dynamic_pointer_cast<encoding::EncodeJob>(ws->processingTaskAt(i).lock()))
                out.push_back(job);
        return out;
    }

    ws_test::TempDir dir;
    clip::YuvShader shader;
    PreferencesDb prefs;
    XvfbRenderHost host;
    Shared<Workspace> ws;
    gui::XmlLayout mainLayout;
    uniqptr<app::ProcessingManager> manager;
    uniqptr<VideoEncoderWindowHandle> slot;
    std::string savedPath;
};

TEST_F(RenderWindowOnXvfb, PickMatroskaAndVp9RenderToAFolderThenAskBeforeReplacing) {
    const std::string video = test_media::patternWithToneMp4(2);
    Shared<media::File> media = workspace::createFileMedia(*ws, {}, false);
    ASSERT_TRUE(media->setPath(video));
    media->setName("Corner kick");
    WatcherMaster saveScope;
    ASSERT_TRUE(ws_test::runTicking(*ws, workspace::mediaSave(*ws, saveScope, media, {}), std::chrono::seconds(60)));

    // 1. The window on the video; Matroska, then VP9 from the codec list.
    RenderRequest request;
    request.addMedia({media});
    openVideoEncoderWindow(*ws, slot, std::move(request));
    ASSERT_TRUE(slot && slot->dialog);
    VideoEncoderDialog& d = *slot->dialog;
    ASSERT_TRUE(frameUntil([&] { return d.hasDuration; }));
    clickOn(*d.tabsContainer->getTab("mkv")->button.lock());
    ASSERT_EQ(d.container, "mkv");
    d.dropdownVideoCodec->select("VP8", true, true);
    clickOn(*d.dropdownVideoCodec->mainButton());
    // The open list's row; the dropdown's own button still shows VP8.
    gui::Button* vp9 = find<gui::Button>(
        [](gui::Button& b) { return b.hasText() && b.label().getText() == "VP9 (small file size)"; });
    ASSERT_NE(vp9, nullptr) << "the codec list is open";
    clickOn(*vp9);
    EXPECT_EQ(d.videoCodecKey, "VP9");
    EXPECT_EQ(d.audioCodecKey, "OPUS");

    // 2. Render to files; the desktop's dialog answers with the folder.
    clickOn(*d.buttonRenderFile);
    ASSERT_TRUE(frameUntil([&] { return !jobs().empty(); }, 10)) << "a job was queued";
    Shared<encoding::EncodeJob> job = jobs().front();
    const std::string output = dir.file("out") + "/Corner kick.mkv";
    EXPECT_EQ(job->outputPath(), output);

    // 3. The manager shows the job while it runs, until it is done.
    ASSERT_TRUE(frameUntil([&] { return job->framesEncoded() > 10 || job->isDone(); }));
    EXPECT_EQ(manager->rows().size(), 1u);
    frame().savePng("render_window_xvfb_progress.png");
    ASSERT_TRUE(frameUntil([&] { return job->isDone() || job->hasFailed(); }, 60)) << job->statusText();
    ASSERT_FALSE(job->hasFailed()) << job->statusText();
    for (int i = 0; i < 40; ++i) frame();
    const auto [videoCodec, audioCodec] = streamCodecs(output);
    EXPECT_EQ(videoCodec, AV_CODEC_ID_VP9);
    EXPECT_EQ(audioCodec, AV_CODEC_ID_OPUS);

    // 4. The same render again: the question names the existing file.
    ws->processingTaskRemove(job.get());
    clickOn(*d.buttonRenderFile);
    gui::DialogBox* box = nullptr;
    ASSERT_TRUE(
        frameUntil([&] { return (box = find<gui::DialogBox>([](gui::DialogBox&) { return true; })) != nullptr; }, 10));
    bool namesFile = false;
    std::function<void(gui::Widget&)> walk = [&](gui::Widget& w) {
        if (auto* text = dynamic_cast<gui::Text*>(&w); text && text->getText().find(output) != std::string::npos)
            namesFile = true;
        for (const auto& child : w.children)
            if (child) walk(*child);
    };
    walk(*box);
    EXPECT_TRUE(namesFile);
    frame().savePng("render_window_xvfb_overwrite.png");
    for (const auto& button : box->buttons())
        if (button.key == "NO") clickOn(*button.widget);
    EXPECT_TRUE(jobs().empty()) << "NO queues nothing";
}

}  // namespace
