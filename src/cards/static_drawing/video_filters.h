#pragma once
// VideoFilters: the colour-correction filter list of a picture (a montage media strip, a drawing
// document). Stand-in until the filters themselves exist: it keeps the "filters" array exactly
// as read, writes it back unchanged, and applies nothing to the picture.
//
//   {"filters": [...]}

#include <string>

#include "util/types.h"

namespace gui {
class AnimationContext;
}
namespace ojson {
class Object;
}

class VideoFilters {
public:
    VideoFilters() = default;

    // An empty list when nothing was read.
    bool empty() const { return filters_ == "[]"; }
    void clear() { filters_ = "[]"; }

    // Writes "filters" (an empty array when none).
    void toJson(ojson::Object& out) const;
    // Takes the "filters" array as it stands; a missing or non-array member empties the list.
    // The animation context and frame offset are what real filters' animated values will bind to.
    void fromJson(const ojson::Object& in, gui::AnimationContext& context, const i32* frameOffset);

    bool operator==(const VideoFilters&) const = default;

private:
    // The array's JSON text: the stand-in keeps what it cannot interpret.
    std::string filters_ = "[]";
};
