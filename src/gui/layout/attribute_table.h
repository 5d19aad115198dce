#pragma once
// The attributes of one widget kind as a table of (name, value parser, setter). Each element's
// own file (layout/elements/) holds the table of its kind and adds it to the element registry with
// the element's factory; the loader applies an element's attributes through that table, and a name
// the table lacks goes on to the common attributes. So a new attribute is one row in one file.
//
// A value the parser refuses logs the invalid-value warning and the setter is not called. A setter
// takes the widget and the parsed value, and optionally the attribute itself (for its root or
// text); a setter that returns bool refuses the value with false, which logs the same warning.

#include <concepts>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/layout/attribute_value.h"
#include "gui/widget.h"

namespace gui {

struct AttributeEntry {
    std::string_view name;
    // Called with a widget of the table's kind.
    std::function<void(Widget& widget, const AttributeValue& attr)> apply;
};

using AttributeTable = std::vector<AttributeEntry>;

// The row of `table` named `name`; null when there is none.
inline const AttributeEntry* findAttribute(std::span<const AttributeEntry> table, std::string_view name) {
    for (const AttributeEntry& entry : table) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

namespace detail {

// Calls the setter with or without the attribute; false only when the setter refused the value.
template <class W, class T, class Setter>
bool invokeSetter(const Setter& setter, W& target, T&& value, const AttributeValue& attr) {
    if constexpr (std::invocable<const Setter&, W&, T&&, const AttributeValue&>) {
        if constexpr (std::is_same_v<std::invoke_result_t<const Setter&, W&, T&&, const AttributeValue&>, bool>) {
            return setter(target, std::forward<T>(value), attr);
        } else {
            setter(target, std::forward<T>(value), attr);
            return true;
        }
    } else if constexpr (std::is_same_v<std::invoke_result_t<const Setter&, W&, T&&>, bool>) {
        return setter(target, std::forward<T>(value));
    } else {
        setter(target, std::forward<T>(value));
        return true;
    }
}

}  // namespace detail

// One row: the attribute `name` of widget kind W, read with `parser` and handed to `setter`.
template <class W, class T, class Setter>
AttributeEntry attribute(std::string_view name, bool (*parser)(const Root*, std::string_view, T*), Setter setter) {
    static_assert(std::derived_from<W, Widget>);
    return {name, [parser, setter = std::move(setter)](Widget& widget, const AttributeValue& attr) {
                T value{};
                if (!attr.read(parser, value)) return;
                if (!detail::invokeSetter(setter, static_cast<W&>(widget), std::move(value), attr))
                    warnInvalidValue(attr.value, attr.name);
            }};
}

// A row whose name the element takes but whose value is used elsewhere (by the factory): it is
// neither checked here nor reported as unknown.
inline AttributeEntry acceptedAttribute(std::string_view name) {
    return {name, [](Widget&, const AttributeValue&) {}};
}

}  // namespace gui
