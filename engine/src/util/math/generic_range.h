#pragma once
// A closed pair of values, lower bound first: time spans in seconds, the axis ranges of a mapping.

template <class T>
struct GenericRange {
    T min{};
    T max{};

    friend constexpr bool operator==(const GenericRange&, const GenericRange&) = default;
};
