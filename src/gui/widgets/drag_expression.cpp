#include "gui/widgets/drag_expression.h"

#include <cmath>
#include <string>

#include <muParser.h>

namespace gui {

std::optional<double> evaluateExpression(std::string_view text) {
    try {
        mu::Parser parser;
        parser.SetExpr(std::string(text));
        const double value = parser.Eval();
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const mu::Parser::exception_type&) {
        return std::nullopt;
    }
}

}  // namespace gui
