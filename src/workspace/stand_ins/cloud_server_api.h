#pragma once
// Stand-in for the cloud client's request interface until the cloud subsystem lands: the two
// media commands the thumbnail cache sends. The workspace's server connection holds the
// implementation; without one the cloud is not reachable. Tests give it a fake.

#include <string>
#include <vector>

#include "util/co/watcher.h"
#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

namespace cloud {

// The service's record of a media, as far as the workspace reads it.
struct MediaRecord {
    // Seconds, when the service knows it.
    Optional<double> duration;
};

class ServerApi {
public:
    virtual ~ServerApi() = default;

    // The command media_get_thumbnail: the picture's bytes (any format the service chose) or an
    // error text, on the workspace's thread; not called once `scope` has cancelled.
    virtual void mediaGetThumbnail(WatcherMaster& scope, const MediaUuid& uuid,
                                   Func<void(AsyncResult<std::vector<u8>>)> callback) = 0;
    // The command media_info: the media's record or an error text, as above.
    virtual void mediaInfo(WatcherMaster& scope, const MediaUuid& uuid,
                           Func<void(AsyncResult<MediaRecord>)> callback) = 0;
};

}  // namespace cloud
