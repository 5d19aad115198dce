#pragma once
// The arithmetic of the drag field's typed entry: "2*(3+1)", "1.5/3", "sqrt(2)" ... evaluated
// by muparser. Kept in one translation unit so that no other source sees the parser's headers.

#include <optional>
#include <string_view>

namespace gui {

// The value of the expression; none when it does not parse or its value is not a finite number.
std::optional<double> evaluateExpression(std::string_view text);

}  // namespace gui
