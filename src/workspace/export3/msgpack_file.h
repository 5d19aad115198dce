#pragma once
// Entity, catalog, coding board and tagging documents arrive as files holding the MessagePack
// form of one JSON object, with no header. The reader takes the whole file at once, so its size
// is bounded before anything is read.
//
//   std::unique_ptr<ojson::Object> root = loadMsgPackFile(path);   // raises on any refusal

#include <cstddef>
#include <memory>
#include <string_view>

#include "util/json/object.h"

// Files above this size are refused unread; a file of exactly this size is read.
inline constexpr std::size_t kMaxMsgPackFileSize = 64u * 1024u * 1024u;

// The document's root object (JSON values are not movable, hence the pointer). Raises "Failed to load {}" (the path)
// when the file cannot be opened, "Too large file size" above kMaxMsgPackFileSize and "Invalid MsgPack file" when the
// bytes are not one MessagePack map (empty, truncated, too deeply nested, another root kind).
std::unique_ptr<ojson::Object> loadMsgPackFile(std::string_view path);
