#pragma once
// The list of recently opened workspaces as the preferences keep it: a compact JSON array,
// newest first, of {"last_used":"2025-03-07","path":"/a"} objects.

#include <string>
#include <string_view>
#include <vector>

#include "util/date.h"
#include "util/optional.h"

struct LastOpenedWorkspace {
    std::string path;        // the workspace directory
    Optional<Date> last_used;  // the local date it was last opened, when known

    friend bool operator==(const LastOpenedWorkspace& a, const LastOpenedWorkspace& b) {
        // Compared as std::optional: Optional's own comparisons are ambiguous.
        using Plain = std::optional<Date>;
        return a.path == b.path && static_cast<const Plain&>(a.last_used) == static_cast<const Plain&>(b.last_used);
    }
};

// Entries kept before a new one is put in front: the stored list holds at most one more.
inline constexpr std::size_t kKeptLastOpenedWorkspaces = 50;

// Reads the stored text. Text that is not a JSON array reads as an empty list; a plain string
// element is a path without a date; an object needs a string "path", and a "last_used" text
// that holds no date reads as 1970-01-01; other elements are skipped.
std::vector<LastOpenedWorkspace> parseLastOpenedWorkspaces(std::string_view text);

// The stored text: a compact JSON array; "last_used" is left out when the date is unknown.
std::string lastOpenedWorkspacesText(const std::vector<LastOpenedWorkspace>& entries);

// Puts the entry in front, dropping every other entry with the same path (byte for byte) and
// keeping at most kKeptLastOpenedWorkspaces of the older ones.
void putLastOpenedWorkspaceFirst(std::vector<LastOpenedWorkspace>& entries, LastOpenedWorkspace entry);
