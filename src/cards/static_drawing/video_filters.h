#pragma once
// Stand-in for the colour filters of a composition (brightness, contrast, colour key, white
// balance) until the canvas editor's filters land: the "filters" array is kept as read and written
// back unchanged, and no filter is applied to any picture.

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
    // Appends the kept "filters" array to `out` (nothing when none was read).
    void save(ojson::Object& out) const;
    // Keeps the "filters" array of `in`, when it has one, after the filters already kept. The
    // animation context and frame offset drive the filters' animated values once they exist.
    void load(const ojson::Object& in, gui::AnimationContext& context, const i32* frameOffset);
    // No filter differs from its default: nothing has been read yet.
    bool isDefault() const { return filtersText_.empty(); }

private:
    std::string filtersText_;  // compact JSON of the kept array; empty = no filters
};
