#include <gtest/gtest.h>

#include "util/co/task_runner.h"
#include "workspace/media/directory.h"
#include "workspace/media/file.h"
#include "workspace/media_load.h"
#include "workspace/streaming_videos.h"
#include "workspace_test_support.h"

namespace {

using namespace workspace;
using ws_test::run;

class StreamingVideoMediaTest : public ws_test::WorkspaceFixture {
protected:
    void SetUp() override { ws = openWorkspace(); }

    // Runs the posted recording-ready callbacks and the background saves they queue.
    static StreamingVideoParams params(std::string name, std::string path, Optional<MediaUuid> cloud = {},
                                       Optional<MediaID> media = {}) {
        StreamingVideoParams p;
        p.name = std::move(name);
        p.filePath = std::move(path);
        p.cloudUuid = cloud;
        p.mediaId = media;
        return p;
    }

    void settle() {
        for (int i = 0; i < 5; ++i) ws->taskRunner()->poll();
    }

    Shared<media::File> mediaOf(const Shared<StreamingVideo>& stream) {
        EXPECT_TRUE(stream->mediaId);
        MediaLoadResult loaded = run(*ws, mediaLoad(*ws, *stream->mediaId));
        EXPECT_TRUE(loaded) << loaded.errorText();
        return std::static_pointer_cast<media::File>(loaded.get());
    }

    Shared<Workspace> ws;
};

TEST_F(StreamingVideoMediaTest, ARecordingBecomesAFileMediaFoundByItsPath) {
    const std::string path = dir.file("live.ts");
    Shared<StreamingVideo> local = startStreamingVideo(*ws, params("Camera 1", path));
    const MediaUuid cloud(Uuid::random());
    Shared<StreamingVideo> remote =
        startStreamingVideo(*ws, params("Cloud feed", dir.file("cloud.ts"), cloud));
    EXPECT_FALSE(local->mediaId) << "bound only once its recording is ready";
    settle();

    Shared<media::File> file = mediaOf(local);
    EXPECT_EQ(file->name(), "Camera 1");
    EXPECT_EQ(file->path(), path);
    EXPECT_EQ(file->fileType(), media::FileType::video);
    EXPECT_FALSE(file->cloudConnected());
    EXPECT_EQ(file->directory().lock(), ws->rootDirectory());
    EXPECT_EQ(query("SELECT m_file_type || ',' || quote(m_file_size) FROM media WHERE id = " +
                    std::to_string(file->id().value)),
              "video,NULL");

    Shared<media::File> cloudFile = mediaOf(remote);
    EXPECT_EQ(cloudFile->uuid(), cloud);
    EXPECT_TRUE(cloudFile->cloudConnected());
    EXPECT_EQ(cloudFile->path(), "") << "a cloud recording has no local path";

    EXPECT_EQ(run(*ws, getStreamingVideoFromMediaID(*ws, file->id())), local);
    EXPECT_TRUE(run(*ws, isMediaStreaming(*ws, file->id())));
    EXPECT_EQ(findStreamingVideoByPath(*ws, path), local);
    EXPECT_EQ(findStreamingVideoByPath(*ws, path + "x"), nullptr);
    EXPECT_EQ(streamingVideoMediaIds(*ws), (std::vector<MediaID>{file->id(), cloudFile->id()}));

    removeStreamingVideo(*ws, local);
    EXPECT_FALSE(run(*ws, isMediaStreaming(*ws, file->id())));
    EXPECT_EQ(streamingVideoCount(*ws), 1u);
    removeStreamingVideoAt(*ws, 5);
    EXPECT_EQ(streamingVideoAt(*ws, 0), remote);
}

TEST_F(StreamingVideoMediaTest, AStreamBoundAtStartOrGoneCreatesNoMedia) {
    const std::string before = query("SELECT count(*) FROM media");
    Shared<StreamingVideo> bound = startStreamingVideo(*ws, params("", dir.file("a.ts"), {}, MediaID{77}));
    EXPECT_EQ(bound->mediaId, MediaID{77});
    Shared<StreamingVideo> dropped = startStreamingVideo(*ws, params("", dir.file("b.ts")));
    removeStreamingVideo(*ws, dropped);
    dropped.reset();
    settle();
    EXPECT_EQ(bound->mediaId, MediaID{77});
    EXPECT_EQ(query("SELECT count(*) FROM media"), before);
}

}  // namespace
