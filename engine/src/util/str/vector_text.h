#pragma once
// Vectors as stored in documents and settings: one text of space-separated numbers ("1.5 0 -2"),
// floats written like printf's "%g" and unsigned values like "%u". Reading accepts what sscanf
// accepts for those formats. Both directions ignore the program's locale.
//
// The overloads take any record with members x, y (, z (, w)) of the element type, such as
// GenericVec::Vec3<float>.

#include <concepts>
#include <string>
#include <string_view>

namespace str {

namespace detail {

template <class V, class T>
concept HasXY = requires(V& v) {
    requires std::same_as<decltype(v.x), T>;
    requires std::same_as<decltype(v.y), T>;
};
template <class V>
concept HasZ = requires(V& v) { v.z; };
template <class V>
concept HasW = requires(V& v) { v.w; };

template <class V, class T>
concept Record2 = HasXY<V, T> && !HasZ<V>;
template <class V, class T>
concept Record3 = HasXY<V, T> && HasZ<V> && !HasW<V> && requires(V& v) {
    requires std::same_as<decltype(v.z), T>;
};
template <class V, class T>
concept Record4 = HasXY<V, T> && HasZ<V> && HasW<V> && requires(V& v) {
    requires std::same_as<decltype(v.z), T>;
    requires std::same_as<decltype(v.w), T>;
};

// Reads `count` fields in order; fields after the first failure keep their values.
bool scanFloatFields(std::string_view text, float* const* fields, int count);
bool scanUintFields(std::string_view text, unsigned* const* fields, int count);
std::string formatFloatFields(const float* values, int count);
std::string formatUintFields(const unsigned* values, int count);

}  // namespace detail

// True when every field was read; a short text leaves the remaining fields as they were.
inline bool scanFloats(std::string_view text, float& value) {
    float* fields[] = {&value};
    return detail::scanFloatFields(text, fields, 1);
}
template <detail::Record2<float> V>
bool scanFloats(std::string_view text, V& v) {
    float* fields[] = {&v.x, &v.y};
    return detail::scanFloatFields(text, fields, 2);
}
template <detail::Record3<float> V>
bool scanFloats(std::string_view text, V& v) {
    float* fields[] = {&v.x, &v.y, &v.z};
    return detail::scanFloatFields(text, fields, 3);
}
template <detail::Record4<float> V>
bool scanFloats(std::string_view text, V& v) {
    float* fields[] = {&v.x, &v.y, &v.z, &v.w};
    return detail::scanFloatFields(text, fields, 4);
}

template <detail::Record2<unsigned> V>
bool scanUints(std::string_view text, V& v) {
    unsigned* fields[] = {&v.x, &v.y};
    return detail::scanUintFields(text, fields, 2);
}
template <detail::Record3<unsigned> V>
bool scanUints(std::string_view text, V& v) {
    unsigned* fields[] = {&v.x, &v.y, &v.z};
    return detail::scanUintFields(text, fields, 3);
}
template <detail::Record4<unsigned> V>
bool scanUints(std::string_view text, V& v) {
    unsigned* fields[] = {&v.x, &v.y, &v.z, &v.w};
    return detail::scanUintFields(text, fields, 4);
}

inline std::string formatFloats(float value) { return detail::formatFloatFields(&value, 1); }
template <detail::Record2<float> V>
std::string formatFloats(const V& v) {
    const float values[] = {v.x, v.y};
    return detail::formatFloatFields(values, 2);
}
template <detail::Record3<float> V>
std::string formatFloats(const V& v) {
    const float values[] = {v.x, v.y, v.z};
    return detail::formatFloatFields(values, 3);
}
template <detail::Record4<float> V>
std::string formatFloats(const V& v) {
    const float values[] = {v.x, v.y, v.z, v.w};
    return detail::formatFloatFields(values, 4);
}

template <detail::Record2<unsigned> V>
std::string formatUints(const V& v) {
    const unsigned values[] = {v.x, v.y};
    return detail::formatUintFields(values, 2);
}
template <detail::Record3<unsigned> V>
std::string formatUints(const V& v) {
    const unsigned values[] = {v.x, v.y, v.z};
    return detail::formatUintFields(values, 3);
}
template <detail::Record4<unsigned> V>
std::string formatUints(const V& v) {
    const unsigned values[] = {v.x, v.y, v.z, v.w};
    return detail::formatUintFields(values, 4);
}

}  // namespace str
