#pragma once
// The documents of the news service, read without any transfer: the brief (whether something is
// new), the index (which items this installation shows) and the addresses of the three requests.
// The service sits under "/news" of the update service's address, so one setting serves both and
// an installation without that address asks for no news at all.

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "util/optional.h"
#include "util/types.h"

namespace ojson {
class Value;
}

namespace news {

// One shown item; content is the identifier that names its page in the content address.
struct Entry {
    std::string date;
    std::string title;
    std::string content;

    friend bool operator==(const Entry&, const Entry&) = default;
};

struct Version {
    u32 major = 0;
    u32 minor = 0;
    u32 patch = 0;

    friend auto operator<=>(const Version&, const Version&) = default;
};

// This build's version, the one the items' version bounds are compared with.
Version programVersion();

// "major.minor.patch" with three unsigned numbers; text after the third number is ignored. Fewer
// numbers, or a number beyond 32 bits, read as nothing (the item then has no such bound).
Optional<Version> parseVersion(std::string_view text);

// What an installation on `platform` at `version` applies to one element of the index's
// "entries"; the entry when the item is shown, nothing when it is left out.
Optional<Entry> filterEntry(const ojson::Value& item, std::string_view platform, Version version);

// Appends the element to `entries` when it passes the filters for this platform and build.
void parseEntry(std::vector<Entry>& entries, const ojson::Value& item);

// The brief's "update_id"; nothing when the body is not a version-2 brief with a number there.
Optional<i64> parseBrief(std::string_view body);

// The identifier to store and announce, given the text stored under "news_update_id" (null when
// absent) and the brief's identifier; nothing when the user has seen it already or the stored
// text is unreadable (it is then kept as it is).
Optional<i32> unseenUpdateId(const std::string* stored, i64 briefUpdateId);

// The shown entries of an index body. Raises std::runtime_error with "Invalid JSON" or
// "Unsupported news version. Please update your software.".
std::vector<Entry> parseIndex(std::string_view body);

// The service's base ("<address>/news"); nothing without a usable update service address.
Optional<std::string> newsBase(std::string_view serviceAddress);

std::string briefUrl(std::string_view base);
std::string indexUrl(std::string_view base);
// The content identifier comes from the network: it is percent-encoded so that it names one
// path segment and cannot add a path, query or fragment of its own.
std::string contentUrl(std::string_view base, std::string_view contentId);

}  // namespace news
