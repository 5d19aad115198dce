#include <gtest/gtest.h>

#include "util/json/json.h"

#include <atomic>

#include "program/processing/processing_task.h"
#include "util/thread_info.h"
#include "workspace/media/directory.h"
#include "workspace/media/media_kinds.h"
#include "workspace/media_load.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/queue_coroutine.h"
#include "workspace/stand_ins/analysis_cache.h"
#include "clip/clip.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/hybrid_drawing_queue_slot.h"
#include "workspace/stand_ins/streaming_video.h"
#include "workspace/taggings.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/workspace_cleanup.h"
#include "workspace_test_support.h"

namespace {

using namespace workspace;
using ws_test::run;

class DoneTask : public processing::ProcessingTask {
public:
    explicit DoneTask(bool openable = false) : openable_(openable) {}
    processing::TaskStatus status() override { return processing::TaskDone{}; }
    bool canOpenResult() override { return openable_; }

private:
    bool openable_;
};

class CountingStream : public StreamingVideo {
public:
    using StreamingVideo::StreamingVideo;
    void update() override { ++updates; }
    int updates = 0;
};

// Counts what the workspace calls; every picture operation answers neutrally.
class CountingClip : public clip::Clip {
public:
    explicit CountingClip(Workspace& workspace) : clip::Clip(workspace) {}
    clip::ClipKind kind() const override { return clip::ClipKind::image; }
    void update() override { ++updates; }
    void stop() override { ++stops; }
    int frameCount() override { return 0; }
    bool seekFrame(int) override { return false; }
    int currentFrame() override { return 0; }
    float currentTime() override { return 0.0f; }
    float duration() override { return 0.0f; }
    clip::ClipSize size() override { return {}; }
    bool isFrameReady() override { return false; }
    float fps() override { return 30.0f; }
    bool acquireFrame(Shared<clip::Frame>&) override { return false; }
    clip::RenderResult render(Renderer&, Framebuffer&, const clip::RenderOptions&) override { return {}; }
    Shared<media::Media> media() override { return nullptr; }
    int updates = 0;
    int stops = 0;
};

struct Order {
    std::vector<std::string> events;
};

class FakeServer : public zemlink::server::Server {
public:
    explicit FakeServer(Order& order) : order_(order) {}
    void stop() override { order_.events.push_back("server stopped"); }

private:
    Order& order_;
};

class FakeClient : public zemlink::client::Client {
public:
    FakeClient(Order& order, std::string name) : order_(order), name_(std::move(name)) {}
    void shutdown() override { order_.events.push_back(name_ + " shut down"); }

private:
    Order& order_;
    std::string name_;
};

class WorkspaceTickTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }
    void ticks(int count) {
        for (int i = 0; i < count; ++i) ws->tick();
    }
    std::string nameOf(MediaID id) { return query("SELECT quote(name) FROM media WHERE id = " + std::to_string(id.value)); }
    Shared<Workspace> ws;
};

TEST_F(WorkspaceTickTest, AReleasedMediaIsSavedAndDroppedAtTheSixthSlowPass) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    cut->setName("Released");
    const MediaID id = cut->id();
    ticks(60);  // two slow passes while the test still holds the media
    EXPECT_EQ(ws->loadedMedias()[0].idlePasses, 0u);
    cut.reset();
    ticks(5 * 30);
    ASSERT_EQ(ws->loadedMedias().size(), 1u) << "five idle passes keep it";
    EXPECT_EQ(ws->loadedMedias()[0].idlePasses, 5u);
    EXPECT_EQ(nameOf(id), "NULL");
    ticks(29);
    EXPECT_EQ(ws->loadedMedias().size(), 1u);
    ticks(1);
    EXPECT_TRUE(ws->loadedMedias().empty());
    EXPECT_EQ(nameOf(id), "'Released'") << "saved through the runner the same tick";
}

TEST_F(WorkspaceTickTest, TakingAReferenceAgainResetsTheIdleCount) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    const MediaID id = cut->id();
    cut.reset();
    ticks(4 * 30);
    Shared<media::Media> again = run(*ws, mediaLoad(*ws, id)).get();
    ticks(30);
    EXPECT_EQ(ws->loadedMedias()[0].idlePasses, 0u);
}

TEST_F(WorkspaceTickTest, AnUnchangedTaggingIsDroppedWithoutAWrite) {
    auto changed = std::make_shared<db::TaggingData>();
    changed->name = "changed";
    changed->markChanged();
    auto untouched = std::make_shared<db::TaggingData>();
    untouched->name = "untouched";
    ws->openTaggings().push_back({changed, 0});
    ws->openTaggings().push_back({untouched, 0});
    changed.reset();
    untouched.reset();
    ticks(6 * 30);
    EXPECT_TRUE(ws->openTaggings().empty());
    EXPECT_EQ(query("SELECT group_concat(name) FROM taggings"), "changed");
}

TEST_F(WorkspaceTickTest, FinishedTasksSoundOnceAndLeaveTheirQueues) {
    auto a = std::make_shared<DoneTask>();
    auto b = std::make_shared<DoneTask>(true);  // stays until its result is opened
    ws->taskQueues().encoding->add(a);
    ws->taskQueues().uploading->add(b);
    ticks(29);
    EXPECT_TRUE(host.sounds.empty());
    ticks(1);
    // a leaves its queue announced as finished (the opening subscribed the sound to that);
    // b stays, done, and the tick announces it.
    EXPECT_EQ(host.sounds, (std::vector<u32>{5, 5}));
    EXPECT_EQ(ws->taskQueues().encoding->count(), 0u);
    EXPECT_EQ(ws->taskQueues().uploading->count(), 1u);
    ticks(30);
    EXPECT_EQ(host.sounds.size(), 2u) << "a task seen as done twice sounds once";
}

TEST_F(WorkspaceTickTest, StreamsEveryTickClipsEverySlowPassAndTheAnalysisRefreshAtTick100) {
    auto stream = std::make_shared<CountingStream>(*ws);
    ws->streamingVideos().push_back(stream);
    auto clip = std::make_shared<CountingClip>(*ws);
    ws->registerClip(clip);
    host.headless = false;
    host.analysisOptions = true;
    ws->cloudConnection().setToken(std::string("token"));
    ticks(99);
    EXPECT_EQ(ws->analysisCache().refreshCount(), 0u);
    ticks(1);
    EXPECT_EQ(ws->analysisCache().refreshCount(), 1u);
    ticks(18000);
    EXPECT_EQ(ws->analysisCache().refreshCount(), 2u) << "tick 18100";
    EXPECT_EQ(stream->updates, 18100);
    EXPECT_EQ(clip->updates, 18100 / 30);
    EXPECT_EQ(ws->tickCount(), 18100u);
}

TEST_F(WorkspaceTickTest, TheTickRunsTheQueuedCallbacksOfThatMoment) {
    std::vector<int> ran;
    SharedEventQueue queue = ws->eventQueue();
    queue->post([&] {
        ran.push_back(1);
        queue->post([&] { ran.push_back(3); });
    });
    queue->post([&] { ran.push_back(2); });
    ws->tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ws->tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// ---- clean-up ----

class WorkspaceCleanupTest : public WorkspaceTickTest {};

TEST_F(WorkspaceCleanupTest, CleanupStopsSharingSavesThePresetAndEveryMediaInOrder) {
    Order order;
    ws->zemlinkServer() = std::make_shared<FakeServer>(order);
    ws->zemlinkClients().push_back(std::make_shared<FakeClient>(order, "first"));
    ws->zemlinkClients().push_back(std::make_shared<FakeClient>(order, "second"));
    host.changedOverlayStyle = "{\"font\":\"x\"}";
    Shared<media::Cut> one = createCutMedia(*ws, {});
    Shared<media::Cut> two = createCutMedia(*ws, {});
    one->setName("one");
    two->setName("two");

    ws_test::LogCapture log;
    WorkspaceHolder holder(ws);
    WatcherMaster scope;
    run(*ws, holder.safeCleanup(scope));
    const std::string lines = log.take();

    EXPECT_EQ(order.events, (std::vector<std::string>{"server stopped", "first shut down", "second shut down"}));
    EXPECT_TRUE(ws->zemlinkServer()) << "the slot keeps its server";
    EXPECT_TRUE(ws->zemlinkClients().empty());
    EXPECT_EQ(query("SELECT state_type || '|' || object_type || '|' || name FROM object_states"), "overlay_state|text|");
    ojson::Object style;
    EXPECT_TRUE(ws->objectStateLoad(workspace::ObjectStateType::overlayState, "text", "", style));
    EXPECT_EQ(style.write(), "{\"font\":\"x\"}");
    EXPECT_EQ(nameOf(one->id()), "'one'");
    EXPECT_EQ(nameOf(two->id()), "'two'");
    EXPECT_TRUE(ws->loadedMedias().empty());
    const std::size_t saving = lines.find("Saving all 2 medias");
    const std::size_t saved = lines.find("Medias saved");
    const std::size_t finished = lines.find("Workspace cleanup finished");
    ASSERT_NE(saving, std::string::npos);
    EXPECT_LT(saving, saved);
    EXPECT_LT(saved, finished);
}

// A media whose JSON cannot be written: its save fails.
class UnwritableMedia final : public media::Media {
public:
    UnwritableMedia(Workspace& workspace, MediaID id) : Media(workspace, id) {}
    media::Type type() const override { return media::Type::cut; }
    bool fillJSON(ojson::Object&, const media::FillJSONParams&) const override { return false; }
    co::Task<Expected<EmptyType, ErrorData>> parseJSON(ojson::Object&&) override { co_return EmptyType{}; }
    std::string name() const override { return {}; }
    void setName(std::string_view) override {}
    bool isAvailable() const override { return true; }
};

TEST_F(WorkspaceCleanupTest, AFailedSaveIsLoggedAndTheOthersStillSaved) {
    Shared<media::Cut> first = createCutMedia(*ws, {});
    auto broken = std::make_shared<UnwritableMedia>(*ws, mediaCreateRow(*ws, media::Type::cut));
    broken->markDirty();
    ws->loadedMedias().push_back(LoadedMedia{broken, 0});
    Shared<media::Cut> third = createCutMedia(*ws, {});
    first->setName("first");
    third->setName("third");
    ws_test::LogCapture log;
    WatcherMaster scope;
    run(*ws, cleanupSaveAllMedias(*ws, scope));
    EXPECT_NE(log.take().find("failed to save media JSON"), std::string::npos);
    EXPECT_EQ(nameOf(first->id()), "'first'");
    EXPECT_EQ(nameOf(third->id()), "'third'");
    EXPECT_EQ(query("SELECT quote(data) FROM media WHERE id = " + std::to_string(broken->id().value)), "NULL");
    EXPECT_TRUE(ws->loadedMedias().empty());
}

TEST_F(WorkspaceCleanupTest, AnEmptyWorkspaceWithNothingSharedSavesNothing) {
    ws_test::LogCapture log;
    WatcherMaster scope;
    run(*ws, cleanup(*ws, scope));
    const std::string lines = log.take();
    EXPECT_NE(lines.find("Saving all 0 medias"), std::string::npos);
    EXPECT_NE(lines.find("Medias saved"), std::string::npos);
    EXPECT_EQ(query("SELECT count(*) FROM object_states"), "0") << "an unchanged overlay style is not stored";
}

TEST_F(WorkspaceCleanupTest, DestroyingTheWorkspaceSavesWhatIsStillLoaded) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    cut->setName("saved on close");
    const MediaID id = cut->id();
    auto tagging = std::make_shared<db::TaggingData>();
    tagging->name = "kept";
    ws->openTaggings().push_back({tagging, 0});
    Shared<media::Directory> folder = ws->rootDirectory()->addChild();
    folder->setName("Written back");
    cut.reset();
    ws.reset();
    EXPECT_EQ(nameOf(id), "'saved on close'");
    EXPECT_EQ(query("SELECT name FROM taggings"), "kept") << "every open tagging is written, changed or not";
    EXPECT_NE(query("SELECT data FROM info WHERE name = 'directory_tree'").find("V3JpdHRlbiBiYWNr"), std::string::npos);
}

TEST_F(WorkspaceCleanupTest, DestructionServesTheEventQueueWhileWorkerThreadsFinish) {
    std::atomic<bool> release{false};
    std::atomic<int> served{0};
    SharedEventQueue queue = ws->eventQueue();
    ws->threads().add([&](Thread& self) {
        queue->post([&] { served.fetch_add(1); });
        while (!self.stopRequested() || !release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::thread releaser([&] {
        while (served.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        release.store(true);
    });
    ws.reset();  // would hang if the queue were not served while waiting
    releaser.join();
    EXPECT_EQ(served.load(), 1);
}

TEST(WorkspaceLifecycle, AWorkspaceThatWasNeverOpenedIsDestroyedQuietly) {
    ws_test::FakeHost host;
    ws_test::TempDir dir;
    auto ws = workspace::makeWorkspace(&host, dir.file("never"));
    EXPECT_FALSE(ws->hasDatabase());
    ws.reset();
    EXPECT_FALSE(std::filesystem::exists(dir.file("never")));
}

// ---- the coroutine queue ----

class WorkspaceQueueTest : public WorkspaceTickTest {};

co::Task<int> valueAfterDelay(int value, u32 ms) {
    co_await co::delay(ms);
    co_return value;
}

co::Task<int> failing() {
    co_await co::yield();
    throw std::runtime_error("queued task failed");
}

TEST_F(WorkspaceQueueTest, ALaterOperationCanDeliverFirst) {
    std::vector<int> delivered;
    co::queueCoroutine<int>(*ws->taskRunner(), valueAfterDelay(1, 50), [&](int v) { delivered.push_back(v); });
    co::queueCoroutine<int>(*ws->taskRunner(), valueAfterDelay(2, 0), [&](int v) { delivered.push_back(v); });
    EXPECT_TRUE(delivered.empty()) << "nothing runs before the runner's poll";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (delivered.size() < 2 && std::chrono::steady_clock::now() < deadline) ws->taskRunner()->poll();
    EXPECT_EQ(delivered, (std::vector<int>{2, 1}));
}

TEST_F(WorkspaceQueueTest, ARaisingTaskNeverCallsBackAndItsErrorReachesTheRunner) {
    bool called = false;
    co::queueCoroutine<int>(*ws->taskRunner(), failing(), [&](int) { called = true; });
    EXPECT_THROW(
        {
            for (int i = 0; i < 10; ++i) ws->taskRunner()->poll();
        },
        std::runtime_error);
    EXPECT_FALSE(called);
}

co::Task<void> loadFromInsideTheRunner(Workspace& ws, WatcherMaster& scope, MediaID id, bool& calledBeforeReturn) {
    bool called = false;
    mediaLoadAsync(ws, scope, id, [&](MediaLoadResult r) { called = r.ok(); });
    calledBeforeReturn = called;
    co_return;
}

TEST_F(WorkspaceQueueTest, FromInsideTheRunnerALoadThatNeedsNoWaitDeliversBeforeTheStarterReturns) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    WatcherMaster scope;
    bool calledBeforeReturn = false;
    run(*ws, loadFromInsideTheRunner(*ws, scope, cut->id(), calledBeforeReturn));
    EXPECT_TRUE(calledBeforeReturn);
}

TEST_F(WorkspaceQueueTest, TheCallbackMayMoveTheMediaOut) {
    Shared<media::Cut> cut = createCutMedia(*ws, {});
    WatcherMaster scope;
    Shared<media::Media> taken;
    mediaLoadAsync(*ws, scope, cut->id(), [&](MediaLoadResult r) { taken = std::move(r).get(); });
    ws->taskRunner()->poll();
    EXPECT_EQ(taken, cut);
    EXPECT_EQ(cut.use_count(), 3) << "the test, the loaded list and the callback's copy; nothing in the runner";
}

// ---- the object ----

class WorkspaceObjectTest : public WorkspaceTickTest {};

TEST_F(WorkspaceObjectTest, NameIsTheTextAfterTheLastSlash) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (Case c : {Case{"/data/match", "match"}, Case{"/data/match/", ""}, Case{"match", "match"}}) {
        Workspace w(&host, c.path);
        EXPECT_EQ(w.name(), c.name) << c.path;
        EXPECT_STREQ(w.path(), c.path);
    }
}

TEST_F(WorkspaceObjectTest, EncodingQueueAccessorsAndRunningWork) {
    EXPECT_FALSE(ws->hasRunningWork());
    auto a = std::make_shared<DoneTask>();
    auto b = std::make_shared<DoneTask>();
    ws->processingTaskAdd(a);
    ws->processingTaskAdd(b);
    EXPECT_TRUE(ws->hasRunningWork());
    EXPECT_EQ(ws->processingTaskCount(), 2u);
    EXPECT_TRUE(ws->processingTaskAt(2).expired());
    ws->processingTaskMoveToFront(b.get());
    EXPECT_EQ(ws->processingTaskAt(0).lock(), b);
    a->cancel();
    ws->processingTaskRemove(a.get());
    EXPECT_EQ(ws->processingTaskCount(), 1u);
    ws->processingTaskRemove(b.get());
    EXPECT_TRUE(b->isCancelled());
    EXPECT_FALSE(ws->hasRunningWork());

    ws->streamingVideos().push_back(std::make_shared<CountingStream>(*ws));
    EXPECT_TRUE(ws->hasRunningWork()) << "a live stream alone is running work";
    ws->streamingVideos().clear();
    ws->hybridDrawingQueue().start();
    EXPECT_FALSE(ws->hasRunningWork()) << "a running queue with nothing queued";
    ws->hybridDrawingQueue().queue().setQueuedCount(1);
    EXPECT_TRUE(ws->hasRunningWork());
}

TEST_F(WorkspaceObjectTest, EntityChangesRouteByTheIdsKind) {
    WatcherMaster scope;
    std::vector<std::string> seen;
    ws->taggingsChanged.subscribe(scope, [&](const TaggingID& id, const EntityChange& c) {
        seen.push_back("tagging " + std::to_string(id.value) + " " + std::to_string(static_cast<int>(c)));
    });
    ws->tagGroupsChanged.subscribe(scope, [&](const TagGroupID& id, const EntityChange&) {
        seen.push_back("tag group " + std::to_string(id.value));
    });
    ws->tagsChanged.subscribe(scope, [&](const TagID& id, const EntityChange&) { seen.push_back("tag " + std::to_string(id.value)); });
    ws->emitEntityChange(EntityChange::changed, EntityId(std::in_place_index<entity_id_index::Tagging>, 4));
    ws->emitEntityChange(EntityChange::changed, EntityId(std::in_place_index<entity_id_index::Kit>, 5));
    ws->emitEntityChange(EntityChange::changed, EntityId(std::in_place_index<entity_id_index::TagGroup>, 6));
    ws->emitEntityChange(EntityChange::changed, EntityId(std::in_place_index<entity_id_index::Tag>, 7));
    EXPECT_EQ(seen, (std::vector<std::string>{"tagging 4 1", "tag group 5", "tag group 6", "tag 7"}));
}

TEST_F(WorkspaceObjectTest, TheDashboardIsReplacedAndClosesItself) {
    ws->openZemlinkDashboard();
    ws->openZemlinkDashboard();
    EXPECT_EQ(host.dashboardsAlive, 1);
    host.lastDashboardClose();  // the window's own close button
    EXPECT_EQ(host.dashboardsAlive, 0);
    EXPECT_FALSE(ws->hasZemlinkDashboard());
    ws->closeZemlinkDashboard();

    Order order;
    auto twice = std::make_shared<FakeClient>(order, "twice");
    auto other = std::make_shared<FakeClient>(order, "other");
    ws->zemlinkClients() = {twice, other, twice};
    ws->removeZemlinkClient(std::make_shared<FakeClient>(order, "stranger"));
    EXPECT_EQ(ws->zemlinkClients().size(), 3u);
    ws->removeZemlinkClient(twice);
    EXPECT_EQ(ws->zemlinkClients(), std::vector<Shared<zemlink::client::Client>>{other});
}

class KeptOperation : public workspace::KeptOperation {
public:
    void setCompletionCallback(Func<void()> callback) override { done = std::move(callback); }
    Func<void()> done;
};

TEST_F(WorkspaceObjectTest, AKeptOperationLivesUntilItCompletes) {
    auto op = std::make_shared<KeptOperation>();
    Weak<KeptOperation> weak = op;
    ws->keepUntilDone(op);
    op.reset();
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(ws->keptOperationCount(), 1u);
    weak.lock()->done();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(ws->keptOperationCount(), 0u);
}

TEST_F(WorkspaceObjectTest, StoppingClipsStopsTheLiveOnesAndForgetsAll) {
    auto live = std::make_shared<CountingClip>(*ws);
    ws->registerClip(live);
    ws->registerClip(std::make_shared<CountingClip>(*ws));  // gone at once
    ws->stopAllClips();
    EXPECT_EQ(live->stops, 1);
    ws->stopAllClips();
    EXPECT_EQ(live->stops, 1);
}

TEST_F(WorkspaceObjectTest, UseFromAnotherThreadIsAVerificationFailure) {
    const int mode = verifyFailureMode();
    setVerifyFailureMode(1);  // raise instead of ending the process
    std::atomic<bool> failed{false};
    std::thread other([&] {
        try {
            ws->assertThread();
        } catch (const std::exception&) {
            failed = true;
        }
    });
    other.join();
    setVerifyFailureMode(mode);
    EXPECT_TRUE(failed.load());
}

}  // namespace
