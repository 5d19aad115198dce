#pragma once
// Point lists of drawing and layout objects: a JSON array of strings "%g %g" (x, y).

#include <vector>

#include "util/math/generic_vec.h"

namespace ojson {
class Array;
}

namespace visual {

// Appends one string per point, "%g %g" of x and y as printf writes doubles (six significant
// digits, so large values lose precision on a round trip).
void writePoints(ojson::Array& array, const GenericVec::Vec2<float>* points, unsigned count);
// The points of an array of such strings (null: none). Elements that are not strings or hold
// fewer than two numbers are skipped; text after the second number is ignored.
std::vector<GenericVec::Vec2<float>> readPoints(const ojson::Array* array);

}  // namespace visual
