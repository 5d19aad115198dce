#pragma once
// The side of a processing task that names the media it works on. Encodings implement it, so
// that a media being rendered is not removed, trashed or edited meanwhile.

#include "workspace/entity_ids.h"

namespace workspace::processing {

class MediaBoundTask {
public:
    virtual ~MediaBoundTask() = default;
    virtual MediaID workedMediaId() const = 0;
};

}  // namespace workspace::processing
