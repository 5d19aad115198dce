#pragma once
// The football pitch generator: a complete pitch of any length and width with its markings as
// match segments, the marking positions, snap points and zone grids, so that it supports
// automatic mapping and its outline is drawn from the segments.

#include "util/math/generic_vec.h"
#include "util/types.h"

namespace visual {

class Pitch;

// size is (length, width) in metres, both expected positive and stored as given. withTexture
// names the outline picture "football_<W>_<H>.webp" (sizes truncated).
Shared<Pitch> makeFootballPitch(bool withTexture, GenericVec::Vec2<float> size);

}  // namespace visual
