#pragma once
// assembling::Track: one row of a montage, the settings every strip on that timeline row shares
// (sound, visibility, lock, colour, name). The manager binds each track to the id of one timeline
// row; strips name their track by its own uuid. Main thread only.

#include <string>

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "util/uuid.h"

namespace gui {
class Widget;
}
namespace ojson {
class Object;
}

namespace assembling {

class Track {
public:
    // "version", "uuid", "volume", "muted", "color", "locked", "visible" and, when set, "name".
    void toJson(ojson::Object& out) const;
    // False, with nothing but the uuid touched, when the object holds no usable uuid; missing or
    // mistyped keys keep their fields. Nothing is clamped.
    bool fromJson(const ojson::Object& in);

    bool isLocked() const { return locked && !lock_override; }
    void setLocked(bool flag) { locked = flag; }
    // Set by the timeline around its own edits that must pass a locked track; never stored.
    void setLockOverride(bool flag) { lock_override = flag; }
    // Whether the track's strips are mixed into the montage sound.
    bool isAudible() const { return !muted && volume >= AudibleVolume; }

    static constexpr float AudibleVolume = 0.001f;

    float volume = 1.0f;
    bool muted = false;
    bool visible = true;
    Vec3f color{0.2f, 0.2f, 0.2f};
    std::string name;
    Uuid uuid;
    // The uuid of the timeline row the track is bound to.
    Uuid timeline_track_id;
    // Level meters of the track header and the audio mixing.
    float peakSumLeft = 0.0f;
    float peakSumRight = 0.0f;
    u32 peakCount = 0;
    float levelLeft = 0.0f;
    float levelRight = 0.0f;
    Weak<gui::Widget> levelBarLeft;
    Weak<gui::Widget> levelBarRight;
    bool locked = false;
    bool lock_override = false;
};

}  // namespace assembling
