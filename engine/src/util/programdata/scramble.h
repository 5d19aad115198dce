#pragma once
// The byte transform of the "programdata" archive, shared by the packing tool and the reader.
//
// Every byte of the file is stored as (plain + key(position)) mod 256, where position is the
// byte's absolute offset in the file taken as an unsigned 32-bit number. This only keeps the
// resources from being read casually; it is no protection for secrets.
//
// The key is a 256-byte table indexed by the low byte of the position, XOR-ed with one byte
// derived from the rest of the position. Within a run of 256 positions the key is a plain table
// lookup, so (un)scrambling a buffer compiles into vector loads and subtractions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace programdata_key {

constexpr std::uint32_t mix(std::uint32_t x) {
    x *= 0x9E3779B1u;
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    x ^= x >> 13;
    x *= 0xC2B2AE3Du;
    x ^= x >> 16;
    return x;
}

inline constexpr std::array<std::uint8_t, 256> kLowTable = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(mix(i + 0x5A17u) >> 7);
    return table;
}();

// The byte shared by the 256 positions that have the same upper 24 bits.
constexpr std::uint8_t runByte(std::uint32_t position) {
    return static_cast<std::uint8_t>(mix((position >> 8) ^ 0x7F4A7C15u) >> 11);
}

// The key byte of one file position.
constexpr std::uint8_t keyByte(std::uint32_t position) {
    return kLowTable[position & 0xFFu] ^ runByte(position);
}

// Applies the transform to `count` bytes that sit at file position `position` onwards; Add
// scrambles (packing tool), subtract unscrambles (reader).
template <bool Add>
inline void apply(std::uint8_t* bytes, std::size_t count, std::uint32_t position) {
    // Sixteen bytes at a time in a vector register (SSE2 on x86-64); the compiler does not
    // vectorise the byte loop by itself at -O2.
    typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
    while (count > 0) {
        const std::uint32_t low = position & 0xFFu;
        std::size_t run = 256u - low;
        if (run > count) run = count;
        const std::uint8_t high = runByte(position);
        const std::uint8_t* table = kLowTable.data() + low;
        std::size_t i = 0;
        for (; i + 16 <= run; i += 16) {
            Bytes16 data, key;
            std::memcpy(&data, bytes + i, 16);
            std::memcpy(&key, table + i, 16);
            key ^= high;
            data = Add ? data + key : data - key;
            std::memcpy(bytes + i, &data, 16);
        }
        for (; i < run; ++i) {
            const std::uint8_t key = static_cast<std::uint8_t>(table[i] ^ high);
            bytes[i] = Add ? static_cast<std::uint8_t>(bytes[i] + key) : static_cast<std::uint8_t>(bytes[i] - key);
        }
        bytes += run;
        count -= run;
        position += static_cast<std::uint32_t>(run);  // wraps at 4 GiB like the key's position
    }
}

inline void scramble(std::uint8_t* bytes, std::size_t count, std::uint32_t position) {
    apply<true>(bytes, count, position);
}

inline void unscramble(std::uint8_t* bytes, std::size_t count, std::uint32_t position) {
    apply<false>(bytes, count, position);
}

}  // namespace programdata_key
