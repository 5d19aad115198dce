#pragma once
// Lookup in a fixed table of enumeration names, indexed by the enumeration's value. Stored
// documents name enumerations by these texts, so only exact names are accepted.

#include <array>
#include <cstddef>
#include <string_view>

#include "util/optional.h"

template <class Enum, std::size_t N>
constexpr std::string_view enumName(const std::array<std::string_view, N>& names, Enum value) {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

template <class Enum, std::size_t N>
constexpr Optional<Enum> enumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}
