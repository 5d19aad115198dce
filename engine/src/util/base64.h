#pragma once
// Base64 (RFC 4648 bit packing) for bytes stored in text: the standard alphabet with "=" padding,
// or the URL-safe one ("-" and "_") with "." padding. The decoder is lenient: it takes both
// alphabets and both padding characters in any mix, and unpadded input.

#include <cstddef>
#include <string>
#include <string_view>

namespace base64 {

// Encodes without line breaks.
std::string encode(const void* data, std::size_t length, bool url = false);
std::string encodeString(const std::string& bytes, bool url = false);
std::string encodeView(std::string_view bytes, bool url = false);

// Decodes groups of four characters; a padding character ends only its own group. Any other
// character, and a final group of one character, raises std::runtime_error "Input is not valid
// base64-encoded data.". With `removeLineBreaks` line feeds (not carriage returns) are dropped first.
std::string decode(const std::string& text, bool removeLineBreaks = false);
std::string decodeView(std::string_view text, bool removeLineBreaks = false);

// Standard alphabet in lines of 64 (PEM) or 76 (MIME) characters joined by line feeds, with no
// line feed after the last line.
std::string encodePem(std::string_view bytes);
std::string encodeMime(std::string_view bytes);

}  // namespace base64
