#pragma once
// Importing the XML of other video-analysis tools (and of this program) into a tagging: the import
// parameters and name filter, the reader-independent record of one imported event, and the entry
// point that reads a file or a text with the reader of its kind.
//
//   db::TaggingData doc;
//   TaggingImportTarget target{&doc};
//   TaggingImportParams params{.type = 0, .variant = 0, .target = &target};
//   TaggingImportCounts counts = importTaggingFile(workspace, path, params);

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "util/optional.h"
#include "util/types.h"
#include "workspace/tagging_document/tagging_types.h"

class Workspace;

namespace db {
class TaggingData;
}

namespace tagging_xml {

// Bigger files are refused before they are read: the limit of the program's document files.
inline constexpr std::size_t MaxImportFileSize = std::size_t{64} << 20;

inline constexpr i32 ImportTypeSicsFeed = 1;
inline constexpr i32 ImportTypeEvents = 2;

struct ImportedPlayer {
    std::string name;
    std::string firstName;
    std::string lastName;

    friend bool operator==(const ImportedPlayer&, const ImportedPlayer&) = default;
};

struct ImportedLabel {
    std::string name;
    std::string value;

    friend bool operator==(const ImportedLabel&, const ImportedLabel&) = default;
};

// Keyed by full name, byte-wise order.
using ImportedPlayers = std::map<std::string, ImportedPlayer>;

struct ImportedInstance {
    std::string tagName;
    std::string teamName;
    ImportedPlayers players;
    std::vector<ImportedLabel> labels;
    std::string comment;
    Optional<tagging_data::Location> location;
    float timeStart = 0.0f;
    float timeEnd = 0.0f;
    float color[3] = {1.0f, 1.0f, 1.0f};
};

using NameSet = std::unordered_set<std::string>;

// An absent set does not restrict; a present one restricts even when empty. Byte-wise names.
struct TaggingImportFilter {
    Optional<NameSet> players;
    Optional<NameSet> tags;
    Optional<NameSet> teams;

    bool acceptsPlayers(const ImportedPlayers& instancePlayers) const;
    bool acceptsTag(const std::string& tagName) const;
    bool acceptsTeam(const std::string& teamName) const;
    bool accepts(const ImportedPlayers& instancePlayers, const std::string& tagName, const std::string& teamName) const;
};

struct TaggingImportTarget {
    // Receives the events; without it a run only collects names.
    db::TaggingData* tagging = nullptr;
    std::set<std::string> players;
    std::set<std::string> tags;
    std::set<std::string> teams;

    // The filter's answer; names are collected only when it accepts.
    bool acceptAndCollect(const TaggingImportFilter& filter, const ImportedPlayers& instancePlayers,
                          const std::string& tagName, const std::string& teamName);
    void collect(const ImportedPlayers& instancePlayers, const std::string& tagName, const std::string& teamName);
};

struct TaggingImportParams {
    // ImportTypeSicsFeed, ImportTypeEvents, anything else: instances XML.
    i32 type = 0;
    // The instances reader's tool habits (0 to 8); it takes 2 when absent.
    Optional<i32> variant;
    const TaggingImportFilter* filter = nullptr;
    TaggingImportTarget* target = nullptr;
    float pitchWidth = 105.0f;
    float pitchHeight = 68.0f;
};

// What a run did, for the caller to report.
struct TaggingImportCounts {
    u32 imported = 0;
    u32 skipped = 0;

    friend bool operator==(const TaggingImportCounts&, const TaggingImportCounts&) = default;
};

// Reads the file with the reader of params.type. With a target tagging the whole run is atomic:
// on any error the workspace's tables, the target's tagging and its name sets are as before and
// the error is raised ("Invalid or unsupported XML file", "XML parse error: {}", "Key {} not
// found", the translated FILE_NOT_FOUND, "File is too large", or a database error).
TaggingImportCounts importTaggingFile(Workspace& workspace, std::string_view path, const TaggingImportParams& params);
TaggingImportCounts importTaggingFile(Workspace& workspace, const void* bytes, std::size_t size,
                                      const TaggingImportParams& params);

// Finds or creates the tag, team, players and labels by name and appends one event to the
// target's tagging; nothing without a tagging.
void addImportedInstance(Workspace& workspace, TaggingImportTarget& target, const ImportedInstance& instance);

// Trimmed full name; first name before the last space, last name after it.
ImportedPlayer splitPlayerName(std::string_view text);
Optional<std::string> lastText(const std::vector<std::string>& texts);

// Group names compared code point by code point under the simple lower-case mapping.
bool equalsCaseless(std::string_view a, std::string_view b);

}  // namespace tagging_xml
