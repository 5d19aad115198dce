// The frame selector with scripted loads and a recording shell: an initial media, a static
// drawing handed back at once, one result for two clicks, a failed load that keeps the list and
// never makes a clip, two loads with their own overlays, and a selector torn down mid-load.

#include "cards/frame_selector/frame_selector.h"
#include "cards/encoding/render_window_test_support.h"
#include "cards/media_list/card_media_list.h"
#include "cards/media_list/media_list_params.h"
#include "clip/clip.h"
#include "gui/widgets/button.h"
#include "gui/widgets/text.h"
#include "workspace/media/file.h"

namespace {

// Writes into the log when the frame callable is destroyed.
struct TearDownWitness {
    explicit TearDownWitness(std::vector<std::string>& log) : log(log) {}
    ~TearDownWitness() { log.push_back("frame callable"); }
    std::vector<std::string>& log;
};

class StillClip final : public clip::Clip {
public:
    StillClip(Workspace& workspace, clip::ClipKind kind, std::vector<std::string>& log)
        : clip::Clip(workspace), kind_(kind), log_(log) {}
    ~StillClip() override { log_.push_back("clip"); }
    clip::ClipKind kind() const override { return kind_; }
    void update() override {}
    int frameCount() override { return 250; }
    bool seekFrame(int frame) override {
        current_ = frame;
        return true;
    }
    int currentFrame() override { return current_; }
    float currentTime() override { return static_cast<float>(current_) / 25.0f; }
    float duration() override { return 10.0f; }
    clip::ClipSize size() override { return {}; }
    bool isFrameReady() override { return true; }
    float fps() override { return 25.0f; }
    bool acquireFrame(Shared<clip::Frame>&) override { return false; }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }

private:
    clip::ClipKind kind_;
    std::vector<std::string>& log_;
    int current_ = 0;
};

class FrameSelectorTest : public render_test::WindowFixture, public FrameSelectorShell {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        shipLayout("layouts/category/frame_selector.xml");
        contracts.add(frameSelectorLayoutContract());
        categoryPanelWidget = add(*root, {0, 0}, {800, 500});
        bottomPanelWidget = add(*root, {0, 500}, {800, 100});
    }
    void TearDown() override {
        selector.reset();
        WindowFixture::TearDown();
    }

    void arrangeForChoosing() override { ++arranged; }
    void showClip(const Shared<clip::Clip>& clip) override { shown.push_back(clip); }
    gui::Widget& topWidget() override { return *root; }
    uniqptr<CardMediaList> makeListCard(CardMediaListParams params) override {
        listParams.push_back(std::move(params));
        return nullptr;
    }

    // Loads are answered by the test: media 7 is a static drawing, media 9 cannot be loaded.
    // With `holdLoads` the media loads wait in `pending` until the test answers them.
    void open(FrameSelectorParams params) {
        params.onFrame = [this, witness = std::make_shared<TearDownWitness>(log)](Shared<clip::Clip> clip) {
            results.push_back(clip);
            timesAtResult.push_back(clip ? clip->currentTime() : -1.0f);
        };
        FrameSelector::Loaders loaders;
        loaders.loadMedia = [this](WatcherMaster& scope, MediaID id, ResultFunction<FrameSelector::MediaResult> done) {
            requested.push_back(id);
            Pending load{scope.makeWatcher(), id, std::move(done)};
            if (holdLoads) {
                pending.push_back(std::move(load));
                return;
            }
            auto shared = std::make_shared<Pending>(std::move(load));
            ws->eventQueue()->post(shared->watcher, [this, shared] { answer(*shared); });
        };
        loaders.createClip = [this](WatcherMaster& scope, Shared<media::Media> media,
                                    ResultFunction<FrameSelector::ClipResult> done) {
            const MediaID id = media->id();
            clipsMade.push_back(id);
            ws->eventQueue()->post(scope, [this, id, done = std::move(done)]() mutable {
                done(FrameSelector::ClipResult(std::make_shared<StillClip>(
                    *ws, id == MediaID{7} ? clip::ClipKind::staticDrawing : clip::ClipKind::video, log)));
            });
        };
        selector = std::make_unique<FrameSelector>(*ws, *this, std::move(params), std::move(loaders));
    }
    struct Pending {
        Shared<Watcher> watcher;
        MediaID id;
        ResultFunction<FrameSelector::MediaResult> done;
    };
    // A load answers only while its scope lives, as the workspace's loads do.
    void answer(Pending& load) {
        if (!load.watcher->isValid()) return;
        if (load.id == MediaID{9})
            load.done(FrameSelector::MediaResult::error("The media is gone"));
        else
            load.done(FrameSelector::MediaResult(std::make_shared<media::File>(*ws, load.id, false)));
    }
    int overlays() const {
        int count = 0;
        for (const auto& child : root->children) count += child->getType() == gui::WidgetType::Loading ? 1 : 0;
        return count;
    }
    gui::Widget& categoryPanel() override {
        log.push_back("category panel");
        return *categoryPanelWidget;
    }
    gui::Widget& bottomPanel() override {
        log.push_back("bottom panel");
        return *bottomPanelWidget;
    }

    // First, so that it outlives the clips that write into it.
    std::vector<std::string> log;
    Shared<gui_test::TestWidget> categoryPanelWidget;
    Shared<gui_test::TestWidget> bottomPanelWidget;
    uniqptr<FrameSelector> selector;
    int arranged = 0;
    std::vector<Shared<clip::Clip>> shown;
    std::vector<CardMediaListParams> listParams;
    std::vector<MediaID> requested;
    std::vector<Shared<clip::Clip>> results;
    std::vector<float> timesAtResult;
    std::vector<MediaID> clipsMade;
    bool holdLoads = false;
    std::vector<Pending> pending;
};

TEST_F(FrameSelectorTest, AnInitialMediaLoadsAtOnceAndOneResultComesOfTwoClicks) {
    open({{1, 2, 3}, MediaID{4}, 2.0f, {}});
    EXPECT_EQ(arranged, 1);
    ASSERT_EQ(listParams.size(), 1u);
    EXPECT_EQ(listParams[0].mediaTypes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(listParams[0].fileTypes, (std::vector<u8>{1}));
    EXPECT_EQ(requested, (std::vector<MediaID>{MediaID{4}}));
    EXPECT_EQ(overlays(), 1);
    EXPECT_FALSE(selector->createButton().isEnabled());

    drain();
    EXPECT_EQ(overlays(), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->currentTime(), 2.0f);
    EXPECT_TRUE(selector->createButton().isEnabled());
    EXPECT_FALSE(selector->selectMediaText().visible);
    EXPECT_TRUE(results.empty()) << "a video waits for the click";

    // The user scrubs, then clicks twice before the posted result runs.
    shown[0]->seekTime(3.0f);
    selector->submit();
    selector->submit();
    EXPECT_TRUE(results.empty()) << "never inside the click";
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], shown[0]);
    EXPECT_FLOAT_EQ(timesAtResult[0], 3.0f);
}

TEST_F(FrameSelectorTest, AStaticDrawingReturnsAsSoonAsItIsLoaded) {
    open({{1, 2, 3, 4, 5, 6, 7}, {}, 0.0f, {}});
    EXPECT_TRUE(requested.empty());
    selector->selectMedia(MediaID{7}, 0.0f);
    drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->kind(), clip::ClipKind::staticDrawing);
    EXPECT_TRUE(shown.empty()) << "not shown in the player";
}

TEST_F(FrameSelectorTest, ALoadErrorKeepsTheListAndTheButtonDisabled) {
    open({{1}, {}, 0.0f, {}});
    selector->selectMedia(MediaID{9}, 0.0f);
    drain();
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(clipsMade.empty()) << "no clip is made of a media that did not load";
    EXPECT_FALSE(selector->createButton().isEnabled());
    EXPECT_TRUE(selector->selectMediaText().visible);
    EXPECT_FALSE(selector->clip());
    EXPECT_TRUE(shown.empty());
    const auto texts = notificationTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("The media is gone"), std::string::npos) << texts[0];
    // A click now does nothing.
    selector->createButton().click();
    drain();
    EXPECT_TRUE(results.empty());
}

TEST_F(FrameSelectorTest, TwoLoadsKeepTheirOwnOverlaysAndCompletions) {
    holdLoads = true;
    open({{1}, {}, 0.0f, {}});
    selector->selectMedia(MediaID{4}, 0.0f);
    selector->selectMedia(MediaID{5}, 1.0f);
    EXPECT_EQ(overlays(), 2);
    ASSERT_EQ(pending.size(), 2u);
    // The second answers first: its overlay goes, the first one's stays.
    answer(pending[1]);
    pending[1].done = nullptr;
    drain();
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(clipsMade, (std::vector<MediaID>{MediaID{5}}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->currentTime(), 1.0f);
    answer(pending[0]);
    pending[0].done = nullptr;
    drain();
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(FrameSelectorTest, TearDownMidLoadClearsThePanelsInOrderAndRunsNoCompletion) {
    open({{1}, MediaID{4}, 0.0f, {}});
    drain();
    ASSERT_TRUE(selector->clip());
    holdLoads = true;
    selector->selectMedia(MediaID{6}, 0.0f);
    EXPECT_EQ(overlays(), 1);
    log.clear();
    shown.clear();
    selector.reset();
    EXPECT_EQ(overlays(), 1) << "held by the pending load";
    EXPECT_EQ(log, (std::vector<std::string>{"category panel", "bottom panel", "frame callable", "clip"}));
    EXPECT_TRUE(categoryPanelWidget->children.empty());
    EXPECT_TRUE(bottomPanelWidget->children.empty());
    // The pending load's completion never runs; its overlay goes when the load lets it go.
    ASSERT_EQ(pending.size(), 1u);
    answer(pending[0]);
    drain();
    EXPECT_EQ(overlays(), 1);
    pending.clear();
    drain();
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(clipsMade.size() == 1u) << "only the first media's clip was made";
    EXPECT_TRUE(notificationTexts().empty());
}

TEST_F(FrameSelectorTest, DestroyingDuringALoadDropsTheResult) {
    open({{1}, MediaID{4}, 0.0f, {}});
    selector.reset();
    EXPECT_TRUE(categoryPanelWidget->children.empty());
    EXPECT_TRUE(bottomPanelWidget->children.empty());
    drain();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(notificationTexts().empty());

    // Also a result posted by a click but not yet run.
    open({{1}, MediaID{4}, 0.0f, {}});
    drain();
    selector->submit();
    selector.reset();
    drain();
    EXPECT_TRUE(results.empty());
}

}  // namespace
