#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>

#include "util/image/codec.h"
#include "util/worker_pool.h"
#include "workspace/media/cut.h"
#include "workspace/media/file.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/stand_ins/cloud_connection.h"
#include "workspace/workspace_thumbnail.h"
#include "workspace_test_support.h"

namespace {

using workspace::ThumbnailCatalogFetchResult;
using ws_test::run;

ThumbnailImage solidPicture(i32 width, i32 height, u8 red, i64 duration) {
    ThumbnailImage picture;
    picture.width = width;
    picture.height = height;
    picture.stride = width * 3;
    picture.duration = duration;
    picture.rgb = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(picture.stride) * height);
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
        picture.rgb[i] = red;
        picture.rgb[i + 1] = 40;
        picture.rgb[i + 2] = 200;
    }
    return picture;
}

std::vector<u8> jpegOf(const ThumbnailImage& picture) {
    uniqdata<unsigned char> jpeg = image::encodeJpegRgb(picture.rgb.data(), picture.width, picture.height,
                                                        picture.stride, 90);
    return {jpeg.begin(), jpeg.end()};
}

// The cloud service's two media commands, answered from what the test sets, later (when the test
// calls deliver) as the real connection does.
ReadImageSettings withCache() {
    ReadImageSettings settings;
    settings.useCache = true;
    return settings;
}

class FakeServerApi : public cloud::ServerApi {
public:
    AsyncResult<std::vector<u8>> thumbnail = AsyncResult<std::vector<u8>>::error("not set");
    AsyncResult<cloud::MediaRecord> record = AsyncResult<cloud::MediaRecord>::error("not set");
    int thumbnailRequests = 0;
    int infoRequests = 0;

    void mediaGetThumbnail(WatcherMaster& scope, const MediaUuid&,
                           Func<void(AsyncResult<std::vector<u8>>)> callback) override {
        ++thumbnailRequests;
        pending_.push_back(
            {scope.makeWatcher(), [this, callback = std::move(callback)]() mutable { callback(thumbnail); }});
    }
    void mediaInfo(WatcherMaster& scope, const MediaUuid&,
                   Func<void(AsyncResult<cloud::MediaRecord>)> callback) override {
        ++infoRequests;
        pending_.push_back(
            {scope.makeWatcher(), [this, callback = std::move(callback)]() mutable { callback(record); }});
    }
    // Answers every request made so far whose scope still holds, and those they make in turn.
    void deliver() {
        while (!pending_.empty()) {
            auto [watcher, reply] = std::move(pending_.front());
            pending_.erase(pending_.begin());
            if (watcher->isValid()) reply();
        }
    }

private:
    std::vector<std::pair<Shared<Watcher>, Func<void()>>> pending_;
};

class ThumbnailCacheTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override {
        ws = openWorkspace();
        host.thumbnailRenderer = [this](const Shared<media::Media>&, ThumbnailImage& out, const ReadImageSettings& s) {
            ++renders;
            lastWidth = s.width.value_or(-1);
            lastFlatten = s.flattenAlpha;
            out = solidPicture(s.width.value_or(64), 10, 250, 33);
        };
        api = std::make_shared<FakeServerApi>();
        ws->cloudConnection().setApi(api);
    }

    Shared<media::File> video() {
        Shared<media::File> file = workspace::createFileMedia(*ws, {}, true);
        file->setPath(dir.file("match.mp4"));
        file->setDirectory(ws->rootDirectory());
        EXPECT_TRUE(run(*ws, workspace::mediaSave(*ws, scope, file, {})));
        return file;
    }
    Shared<media::Cut> cloudCut(float begin, float end) {
        Shared<media::Cut> cut = workspace::createCutMedia(*ws, {});
        Shared<media::File> source = workspace::createFileMedia(*ws, {}, true);
        source->setPath(dir.file("source.mp4"));
        std::ofstream(dir.file("source.mp4")) << "frames";
        EXPECT_TRUE(cut->setSource(source));
        cut->setCutBegin(begin);
        cut->setCutEnd(end);
        return cut;
    }
    MediaDescription describe(const Shared<media::Media>& media, bool cloud) {
        MediaDescription d;
        d.id = media->id();
        d.type = media->type();
        d.cloud_connected = cloud;
        return d;
    }

    // Runs the core road to its answer (worker render, continuation on the runner, cloud replies).
    Optional<Optional<ThumbnailCatalogFetchResult>> fetch(const Shared<media::Media>& media, bool cloud,
                                                          ReadImageSettings settings) {
        Optional<Optional<ThumbnailCatalogFetchResult>> answer;
        workspace::thumbnailFetch(
            *ws, scope, describe(media, cloud), media,
            [&](Optional<ThumbnailCatalogFetchResult> a) { answer.emplace(std::move(a)); }, settings);
        settle();
        return answer;
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            getGlobalWorker().waitIdle();
            ws->taskRunner()->poll();
            api->deliver();
        }
    }
    std::string storedDuration(MediaID id) {
        return query("SELECT duration FROM media_thumbs WHERE media_id=" + std::to_string(id.value));
    }

    WatcherMaster scope;
    Shared<Workspace> ws;
    Shared<FakeServerApi> api;
    std::atomic<int> renders{0};
    std::atomic<int> lastWidth{0};
    std::atomic<bool> lastFlatten{false};
};

TEST_F(ThumbnailCacheTest, AStoredRowAnswersWhateverTimeIsAskedAndIsLeftAloneWithoutTheCache) {
    Shared<media::File> file = video();
    Optional<uniqdata<unsigned char>> stored = workspace::thumbnailSave(*ws, file->id(), solidPicture(16, 8, 10, 42));
    ASSERT_TRUE(stored);
    const std::vector<u8> storedBytes(stored->begin(), stored->end());

    // The cache answers even a cloud media at a given time, with no render and no request.
    ReadImageSettings cached = withCache();
    cached.time = 3.5f;
    for (bool cloud : {false, true}) {
        Optional<Optional<ThumbnailCatalogFetchResult>> answer = fetch(file, cloud, cached);
        ASSERT_TRUE(answer && *answer);
        EXPECT_EQ(std::vector<u8>((*answer)->jpeg.begin(), (*answer)->jpeg.end()), storedBytes);
        EXPECT_EQ((*answer)->duration, 42);
    }
    EXPECT_EQ(renders.load(), 0);
    EXPECT_EQ(api->thumbnailRequests, 0);

    // Without the cache the media is rendered (180 wide, alpha flattened) and the row stays.
    Optional<Optional<ThumbnailCatalogFetchResult>> rendered = fetch(file, false, {});
    ASSERT_TRUE(rendered && *rendered);
    EXPECT_EQ(renders.load(), 1);
    EXPECT_EQ(lastWidth.load(), 180);
    EXPECT_TRUE(lastFlatten.load());
    EXPECT_EQ((*rendered)->duration, 33);
    Optional<ThumbnailCatalogFetchResult> row = workspace::thumbnailGetStored(*ws, file->id());
    ASSERT_TRUE(row);
    EXPECT_EQ(std::vector<u8>(row->jpeg.begin(), row->jpeg.end()), storedBytes);
}

TEST_F(ThumbnailCacheTest, RowsStoreNullForNoDurationAndReadOnlyBlobs) {
    Shared<media::File> file = video();
    ASSERT_TRUE(workspace::thumbnailSave(*ws, file->id(), solidPicture(8, 8, 1, 0)));
    EXPECT_EQ(storedDuration(file->id()), "NULL");
    EXPECT_EQ(workspace::thumbnailGetStored(*ws, file->id())->duration, 0);

    // The stored picture is a JPEG of the saved size.
    ThumbnailImage back;
    Optional<ThumbnailCatalogFetchResult> row = workspace::thumbnailGetStored(*ws, file->id());
    ASSERT_TRUE(decodeThumbnailRgb(row->jpeg.data(), row->jpeg.size(), back));
    EXPECT_EQ(back.width, 8);
    EXPECT_EQ(back.stride, 24);

    // Unusable pictures write nothing.
    ThumbnailImage failed = solidPicture(8, 8, 1, 5);
    failed.failed = true;
    EXPECT_FALSE(workspace::thumbnailSave(*ws, MediaID{77}, failed));
    EXPECT_FALSE(workspace::thumbnailSave(*ws, MediaID{77}, ThumbnailImage{}));
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs WHERE media_id=77"), "0");

    raw().exec("INSERT INTO media_thumbs(media_id, jpeg_data, duration) VALUES (78, 'text', 'x')");
    EXPECT_FALSE(workspace::thumbnailGetStored(*ws, MediaID{78})) << "jpeg_data that is no BLOB reads as no row";
}

TEST_F(ThumbnailCacheTest, CancellingTheScopeBeforeTheRenderEndsAnswersNothingAndWritesNothing) {
    Shared<media::File> file = video();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    host.thumbnailRenderer = [released](const Shared<media::Media>&, ThumbnailImage& out, const ReadImageSettings&) {
        released.wait();
        out = solidPicture(32, 18, 5, 9);
    };
    bool answered = false;
    {
        WatcherMaster request;
        workspace::thumbnailFetch(
            *ws, request, describe(file, false), file, [&](Optional<ThumbnailCatalogFetchResult>) { answered = true; },
            withCache());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    release.set_value();
    settle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs"), "0");
}

TEST_F(ThumbnailCacheTest, CloudPicturesAreStoredWithTheirDurations) {
    api->thumbnail = jpegOf(solidPicture(40, 20, 90, 0));
    struct Case {
        const char* what;
        Optional<float> cutEnd;  // a cut from 0 to this; a plain media without
        Optional<double> recorded;
        std::string stored;
        int infoRequests;
    };
    const Case cases[] = {
        {"a cut's range is truncated", 12.9f, {}, "12", 0},
        {"a record's duration is rounded half away from zero", {}, 7.5, "8", 1},
        {"a record without a duration stores NULL", {}, {}, "NULL", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api->infoRequests = 0;
        api->record = cloud::MediaRecord{c.recorded};
        Shared<media::Media> media;
        if (c.cutEnd) {
            media = cloudCut(0, *c.cutEnd);
        } else {
            media = video();
        }
        Optional<Optional<ThumbnailCatalogFetchResult>> answer = fetch(media, true, withCache());
        ASSERT_TRUE(answer && *answer);
        EXPECT_EQ(storedDuration(media->id()), c.stored);
        EXPECT_EQ(api->infoRequests, c.infoRequests);
        Optional<ThumbnailCatalogFetchResult> row = workspace::thumbnailGetStored(*ws, media->id());
        ASSERT_TRUE(row);
        EXPECT_EQ(std::vector<u8>(row->jpeg.begin(), row->jpeg.end()),
                  std::vector<u8>((*answer)->jpeg.begin(), (*answer)->jpeg.end()))
            << "the answer is what the table holds";
    }
    EXPECT_EQ(renders.load(), 0);
}

TEST_F(ThumbnailCacheTest, ACloudErrorIsLoggedOnceAndAnswersNothing) {
    Shared<media::File> file = video();
    api->thumbnail = AsyncResult<std::vector<u8>>::error("quota exceeded");
    std::string logged;
    {
        LogCapture capture;
        Optional<Optional<ThumbnailCatalogFetchResult>> answer = fetch(file, true, withCache());
        logged = capture.take();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(*answer);
    }
    EXPECT_NE(logged.find("Media thumbnail fetch error: quota exceeded"), std::string::npos) << logged;
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs"), "0");

    // A failed media-info request and undecodable pictures write nothing either.
    api->thumbnail = jpegOf(solidPicture(8, 8, 1, 0));
    Optional<Optional<ThumbnailCatalogFetchResult>> noInfo = fetch(file, true, withCache());
    ASSERT_TRUE(noInfo);
    EXPECT_FALSE(*noInfo);
    api->thumbnail = std::vector<u8>{1, 2, 3};
    api->record = cloud::MediaRecord{};
    Optional<Optional<ThumbnailCatalogFetchResult>> garbage = fetch(file, true, withCache());
    ASSERT_TRUE(garbage);
    EXPECT_FALSE(*garbage);
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs"), "0");
}

TEST_F(ThumbnailCacheTest, TheDecodedAndCompressedRoads) {
    // An unknown id fails before thumbnailGet returns.
    Optional<bool> failed;
    workspace::thumbnailGet(*ws, scope, MediaID{999}, [&](ThumbnailImage&& p) { failed = p.failed; }, {});
    EXPECT_EQ(failed, true);

    Shared<media::File> file = video();
    Optional<ThumbnailImage> picture;
    workspace::thumbnailGet(
        *ws, scope, file->id(), [&](ThumbnailImage&& p) { picture.emplace(std::move(p)); }, withCache());
    settle();
    ASSERT_TRUE(picture);
    ASSERT_FALSE(picture->failed);
    EXPECT_EQ(picture->width, 180);
    EXPECT_EQ(picture->height, 10);
    EXPECT_EQ(picture->duration, 33);
    EXPECT_NEAR(picture->rgb[0], 250, 6);

    // The compressed road answers the row the decoded road wrote, with no second render.
    Optional<ThumbnailCatalogFetchResult> compressed = run(
        *ws, workspace::thumbnailGetCompressedCoro(*ws, file->id(), withCache()));
    ASSERT_TRUE(compressed);
    EXPECT_EQ(compressed->duration, 33);
    EXPECT_EQ(renders.load(), 1);
    EXPECT_FALSE(run(*ws, workspace::thumbnailGetCompressedCoro(*ws, MediaID{999}, {})));
}

TEST_F(ThumbnailCacheTest, ClearEmptiesTheTableAndRemoveTellsWhetherARowWent) {
    Shared<media::File> a = video();
    Shared<media::File> b = video();
    ASSERT_TRUE(workspace::thumbnailSave(*ws, a->id(), solidPicture(64, 64, 1, 1)));
    ASSERT_TRUE(workspace::thumbnailSave(*ws, b->id(), solidPicture(64, 64, 2, 2)));
    EXPECT_TRUE(workspace::thumbnailRemove(*ws, a->id()));
    EXPECT_FALSE(workspace::thumbnailRemove(*ws, a->id()));
    workspace::thumbnailClear(*ws);
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs"), "0");
}

TEST_F(ThumbnailCacheTest, AfterAClearTheNextCachedRequestRendersAnew) {
    Shared<media::File> file = video();
    auto request = [&] {
        Optional<Optional<ThumbnailCatalogFetchResult>> answer = fetch(file, false, withCache());
        return answer && *answer;
    };
    ASSERT_TRUE(request());
    ASSERT_TRUE(request());
    EXPECT_EQ(renders.load(), 1) << "the second request is a table read";

    workspace::thumbnailClear(*ws);
    ASSERT_TRUE(request());
    EXPECT_EQ(renders.load(), 2) << "nothing kept the flushed picture";
    EXPECT_EQ(query("SELECT count(*) FROM media_thumbs"), "1") << "the new render is stored again";
}

}  // namespace
