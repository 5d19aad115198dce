#pragma once
// Stand-in for the playable clip of clip playback until that subsystem lands: only the two
// operations the workspace calls on the clips registered with it.

namespace clip {

class Clip {
public:
    virtual ~Clip() = default;
    // Advances the clip; the slow pass of the workspace tick calls it.
    virtual void update() = 0;
    // Stops playback and decoding; Workspace::stopAllClips calls it.
    virtual void stop() = 0;
};

}  // namespace clip
