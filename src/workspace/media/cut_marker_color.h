#pragma once
// The colour with which an automatically detected cut is marked, from the detector's value.

#include "util/math/generic_vec.h"
#include "util/optional.h"

// Strong cuts are reddish, weaker ones orange and yellow; at 2 or below (and for NaN) none.
Optional<Vec3f> cutMarkerColor(float value);
