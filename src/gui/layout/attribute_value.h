#pragma once
// One attribute as an element's handler sees it: its name and value and the root that resolves
// theme colours. `read` parses the value with one of the value kinds of value_parsers.h and, when
// the value does not parse, logs the invalid-value warning and leaves `out` alone.

#include <string_view>

#include "gui/layout/layout_messages.h"
#include "gui/value_parsers.h"

namespace gui {

class Root;

struct AttributeValue {
    const Root* root = nullptr;
    std::string_view name;
    std::string_view value;

    template <class T>
    bool read(bool (*parser)(const Root*, std::string_view, T*), T& out) const {
        T parsed{};
        if (!parser(root, value, &parsed)) {
            warnInvalidValue(value, name);
            return false;
        }
        out = std::move(parsed);
        return true;
    }
};

}  // namespace gui
