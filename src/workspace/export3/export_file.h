#pragma once
// The entity export file in its two forms: the binary `.zem3` (a 20-byte header, then one zlib
// stream at level 9 of the document's MessagePack) and pretty JSON text. The reader is in
// export_reader.h.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "util/expected.h"
#include "util/types.h"

namespace ojson {
class Object;
}

namespace exporter3 {

// "ZEM3MSGPACKZLIB" and a zero byte; a 32-bit zero follows to make the 20-byte header.
inline constexpr std::string_view kBinaryMagic{"ZEM3MSGPACKZLIB\0", 16};
inline constexpr std::size_t kBinaryHeaderSize = 20;
// Readers compare only this much of the magic.
inline constexpr std::size_t kBinaryDetectSize = 8;
inline constexpr u32 kDocumentVersion = 3;

// A document with "version" 3, "software" and empty "dependencies" and "uuids": what an export
// with nothing chosen writes, and what the builder fills.
void initDocument(ojson::Object& document);

// The whole `.zem3` file of the document.
std::vector<u8> encodeBinary(const ojson::Object& document);
// The JSON form: pretty for a file, compact for the copy into another workspace.
std::string encodeText(const ojson::Object& document, bool pretty);

// Writes the bytes beside the destination first and renames them over it, so a failed write
// leaves the old file whole. "failed to open file for writing" or "write failed".
Expected<EmptyType> writeFileBytes(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace exporter3
