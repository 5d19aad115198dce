#pragma once
// Colours of the visuals' JSON: three numbers in one "%g %g %g" text.

#include <string>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/signal.h"

namespace visual {

using ObservableColor = Observable<Vec3f>;

// Parses three numbers into the colour: false (nothing changed) when the text does not hold
// three; equal values change and emit nothing; others are stored and emitted.
bool readColorText(std::string_view text, ObservableColor& color);
std::string colorText(Vec3f color);
// The float as the double its shortest decimal form names, so that JSON shows 0.3, not
// 0.30000001192092896.
double shortestDouble(float value);

}  // namespace visual
