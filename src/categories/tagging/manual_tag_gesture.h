#pragma once
// The manual mode's new tag: one key press marks the start, the next the end. In between a
// placeholder bar captioned "NEW_TAG" grows with the play position; finishing hands the range of
// the last update to tag-and-describe, which asks which tag it is.

#include "util/types.h"

namespace categories::tagging {

class TaggingEditorPimpl;

// The placeholder's owner key (-2): the entity-event index never hands it out.
inline constexpr u64 ManualTagOwnerKey = 0xFFFFFFFFFFFFFFFEull;

class ManualTagGesture {
public:
    // Nothing while open.
    void start(TaggingEditorPimpl& editor);
    // Once per frame; nothing while closed.
    void update(TaggingEditorPimpl& editor);
    // Nothing while closed.
    void finish(TaggingEditorPimpl& editor);

    bool isOpen() const { return open_; }
    float startTime() const { return start_; }
    float endTime() const { return end_; }

private:
    bool open_ = false;
    float start_ = 0.0f;
    float end_ = 0.0f;
};

}  // namespace categories::tagging
