#pragma once
// The 16-byte identity of every stored entity.
//
// The bytes are kept in stored order (database blobs and wire messages carry them unchanged).
// The text form has 36 characters: lower-case hex in groups of 8-4-4-4-12, the bytes in stored
// order, each byte written low nibble first (0x12 is written "21"). The version digit (text
// character 14) is the low nibble of byte 6, the variant digit (character 19) the low nibble of
// byte 8.

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "util/expected.h"
#include "util/types.h"

struct Uuid {
    // All zero: the nil uuid, meaning that no identity is set.
    std::array<u8, 16> bytes{};

    static Uuid fromBytes(const void* sixteenBytes);

    std::string toString() const;

    // Strict parse: dashes at characters 8, 13, 18 and 23 and exactly 32 hex digits (either
    // case). On failure the target is left unchanged.
    static bool parse(std::string_view text, Uuid& target);
    // For texts of older documents, whose uuids may lack the version and variant marks: the
    // marks are set before the strict parse.
    static bool parseLegacy(std::string_view text, Uuid& target);
    // The error is "Invalid UUID: " followed by the text.
    static Expected<Uuid, ErrorData> fromString(std::string_view text);

    // Random, with version digit 4 and variant digit 8, 9, a or b.
    static Uuid random();
    // From the SHA-256 digest of the name, with version digit 4 and variant digit a; the same
    // name gives the same uuid in every run and installation.
    static Uuid fromName(std::string_view name);
    // Sets the version and variant marks of a value from an old workspace; nil stays nil.
    static void convertLegacy(Uuid& uuid);

    bool isNull() const;
    bool isValid() const { return !isNull(); }

    friend bool operator==(const Uuid& a, const Uuid& b) {
        return std::memcmp(a.bytes.data(), b.bytes.data(), 16) == 0;
    }
    // memcmp order: lexicographic over the stored bytes.
    friend bool operator<(const Uuid& a, const Uuid& b) {
        return std::memcmp(a.bytes.data(), b.bytes.data(), 16) < 0;
    }
};

static_assert(sizeof(Uuid) == 16);
static_assert(std::is_trivially_copyable_v<Uuid>);

// A uuid kept apart from other kinds at compile time (MediaUuid, ...). Default: nil.
template <class Tag>
struct TypedUuid {
    Uuid uuid;

    TypedUuid() = default;
    explicit TypedUuid(const Uuid& value) : uuid(value) {}

    std::string toString() const { return uuid.toString(); }
    bool isNull() const { return uuid.isNull(); }
    bool isValid() const { return uuid.isValid(); }

    friend bool operator==(const TypedUuid& a, const TypedUuid& b) { return a.uuid == b.uuid; }
    friend bool operator<(const TypedUuid& a, const TypedUuid& b) { return a.uuid < b.uuid; }
};

namespace uuid_impl {
struct MediaUuid;
}  // namespace uuid_impl

using MediaUuid = TypedUuid<uuid_impl::MediaUuid>;

// Bytes 0-7 and 8-15, each read as a little-endian 64-bit word, combined by exclusive or.
template <>
struct std::hash<Uuid> {
    std::size_t operator()(const Uuid& uuid) const noexcept {
        u64 low = 0;
        u64 high = 0;
        for (int i = 7; i >= 0; --i) {
            low = (low << 8) | uuid.bytes[static_cast<std::size_t>(i)];
            high = (high << 8) | uuid.bytes[static_cast<std::size_t>(i) + 8];
        }
        return static_cast<std::size_t>(low ^ high);
    }
};

template <class Tag>
struct std::hash<TypedUuid<Tag>> {
    std::size_t operator()(const TypedUuid<Tag>& id) const noexcept { return std::hash<Uuid>{}(id.uuid); }
};
