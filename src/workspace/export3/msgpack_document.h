#pragma once
// Documents that users exchange as single MessagePack files (pitches, report cards, static
// drawing projects): one reader with one size rule, so that every importer refuses the same
// files the same way. Only regular files are read; a file above the limit is ignored unread.
// Decoding is depth-capped and never allocates more than the file holds.
//
//   MsgPackDocument document = readMsgPackDocument(path);
//   if (document.ignored()) return;                        // unreadable or too large: no message
//   if (!document.object) notifyError(fmt::format("Failed to parse JSON: {}", document.error));

#include <cstddef>
#include <string>
#include <string_view>

#include "util/json/value.h"

// A file of exactly this size is read; one byte more is ignored.
inline constexpr std::size_t MaxMsgPackDocumentSize = 16u * 1024u * 1024u;

struct MsgPackDocument {
    enum class Status { read, notReadable, tooLarge, invalid };

    Status status = Status::notReadable;
    // The decoded root when it is an object (status read); JSON values do not move, hence the pointer.
    ojson::ValuePtr object;
    // With status invalid: the decoder's message, "Invalid MsgPack file" when no value came out,
    // or "Object expected" when the root is of another kind.
    std::string error;

    // Nothing was decoded and nothing should be said: the file cannot be read or is too large.
    bool ignored() const { return status == Status::notReadable || status == Status::tooLarge; }
    const ojson::Object& root() const { return *object->asObject(); }
};

MsgPackDocument readMsgPackDocument(std::string_view path);
