#pragma once
// Stand-in for the livestream engine's StreamingVideo until the livestream subsystem lands: what
// the workspace calls on a live stream. The stand-in ingests nothing: its recording path and cloud
// uuid are those of its parameters, and it reports its recording ready as soon as it starts.

#include <string>

#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"

class Workspace;

struct StreamingVideoParams {
    // An existing file media receiving the recording: no media is created for the stream.
    Optional<MediaID> mediaId;
    // The stream's display name, and the name of the media created for it.
    std::string name;
    // The recording file.
    std::string filePath;
    // The uuid under which the cloud service knows the recording, when it has one.
    Optional<MediaUuid> cloudUuid;
};

class StreamingVideo {
public:
    explicit StreamingVideo(Workspace& workspace) : workspace_(workspace) {}
    virtual ~StreamingVideo() = default;

    // Starts the stream; `onRecordingReady` is posted to the workspace's task runner, bound to
    // `watcher`, once the recording can be registered as a media.
    virtual void start(const StreamingVideoParams& params, Shared<Watcher> watcher, Func<void()> onRecordingReady);
    // The periodic update, called by the workspace tick on every tick.
    virtual void update() {}

    // The current position of the recording in seconds, which a live video clip's length follows:
    // the fixed duration when one is set, 0 before the start, else the time since the start less
    // the live delay, never below 0.
    virtual float livePosition() const;
    void setFixedDuration(Optional<float> seconds) { fixedDuration_ = seconds; }
    void setLiveDelay(float seconds) { liveDelay_ = seconds; }

    // Milliseconds since program start when the stream started; 0 before. Angles of one match
    // recorded live are aligned by the difference of their start times.
    u64 startTime() const { return startMs_ ? *startMs_ : 0; }
    // For a recording whose start is known from elsewhere (and for tests).
    void setStartTime(u64 ms) { startMs_ = ms; }

    const std::string& filePath() const { return filePath_; }
    const Optional<MediaUuid>& cloudUuid() const { return cloudUuid_; }

    // The file media the stream records into, once bound.
    Optional<MediaID> mediaId;

protected:
    Workspace& workspace_;
    std::string filePath_;
    Optional<MediaUuid> cloudUuid_;
    // Milliseconds since program start when start() ran.
    Optional<u64> startMs_;
    Optional<float> fixedDuration_;
    float liveDelay_ = 0.0f;
};
