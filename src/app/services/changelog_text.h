#pragma once
// The changelog text of the update service, split into the text before the first version and one
// section per version header (a line that starts with "=").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ChangelogSection {
    std::string title;
    // The body lines, each ending with a line feed.
    std::string body;
};

struct Changelog {
    std::string preface;
    std::vector<ChangelogSection> sections;
};

// Splits decoded text at line feeds (a final line feed adds no empty line).
Changelog parseChangelog(std::string_view text);

// Decodes the service's "changelog" value (Base64, either alphabet, no line breaks); none when it
// is not valid Base64.
std::optional<Changelog> decodeChangelog(std::string_view base64Text);

}  // namespace app
