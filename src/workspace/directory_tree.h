#pragma once
// The info table (named workspace-wide documents) and the directory tree stored in its row
// "directory_tree" as compact JSON.

#include <string>
#include <string_view>

#include "util/optional.h"

class Workspace;

namespace workspace {

// The data of the info row; empty when there is no row or its data is NULL or empty.
Optional<std::string> infoGet(Workspace& workspace, std::string_view name);
// Creates or overwrites the row.
void infoSave(Workspace& workspace, std::string_view name, const void* data, std::size_t size);

// Reads the stored tree into the root. Unreadable JSON is ignored (the tree stays the bare
// root); a document the reader rejects raises "Cannot load directory tree".
void loadDirectoryTree(Workspace& workspace);
// Writes the tree when it is marked changed and clears the mark once the write succeeded;
// otherwise does nothing. A failed write raises and leaves the mark set.
void saveDirectoryTree(Workspace& workspace);

}  // namespace workspace
