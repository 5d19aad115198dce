#pragma once
// Typed row ids: a 64-bit row id that cannot be mixed up with the id of another table.
//
//   struct MediaID : declare_id_impl::DeclareId<long, MediaID, db::MediaData> { using DeclareId::DeclareId; };
//   MediaID id{12};  id.value == 12

#include <compare>
#include <cstddef>
#include <functional>

#include <fmt/format.h>

namespace declare_id_impl {

// `Self` is the derived id type, `Data` the row record of the table (only named, never used).
template <class T, class Self, class Data>
struct DeclareId {
    using ValueType = T;
    using DataType = Data;

    T value = 0;

    constexpr DeclareId() = default;
    constexpr explicit DeclareId(T v) : value(v) {}

    friend constexpr bool operator==(const DeclareId&, const DeclareId&) = default;
    friend constexpr auto operator<=>(const DeclareId&, const DeclareId&) = default;
};

template <class T>
concept TypedId = requires(const T& id) {
    typename T::ValueType;
    typename T::DataType;
    { id.value };
} && std::is_base_of_v<DeclareId<typename T::ValueType, T, typename T::DataType>, T>;

}  // namespace declare_id_impl

template <declare_id_impl::TypedId Id>
struct std::hash<Id> {
    std::size_t operator()(const Id& id) const noexcept { return std::hash<typename Id::ValueType>{}(id.value); }
};

// Typed ids print as their number.
template <declare_id_impl::TypedId Id>
struct fmt::formatter<Id> : fmt::formatter<typename Id::ValueType> {
    template <class Context>
    auto format(const Id& id, Context& ctx) const {
        return fmt::formatter<typename Id::ValueType>::format(id.value, ctx);
    }
};
