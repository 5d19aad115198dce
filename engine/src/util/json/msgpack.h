#pragma once
// Document-level entry points of the MessagePack form.

#include <cstddef>

#include "util/json/value.h"
#include "util/types.h"

namespace ojson {

// A view of bytes with a read position.
struct ByteReader {
    const u8* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
};

// Decodes one value from the start of the bytes (bytes after it are ignored) and returns it,
// of whatever kind it is. Raises "insufficient bytes" on truncated input, "parse error" on a
// byte that starts no value, "Failed to cast to JSON String" on a map key that is not a string,
// "msgpack: EXT not supported yet" on an extension value, "msgpack: nesting too deep" past
// kMaxNestingDepth, and std::bad_cast on a positive integer above the signed 64-bit range.
ValuePtr fromMsgpack(const u8* data, std::size_t size);

// Decodes the bytes from the read position to the end and moves the position to the end.
// Raises "msgpack: read error" when the position is past the end.
ValuePtr fromMsgpackReader(ByteReader& reader);

}  // namespace ojson
