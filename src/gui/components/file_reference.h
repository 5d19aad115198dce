#pragma once
// File references: the value behind every setting in which the user names a file on disk (the
// picture of a drawing object, a board's icons, the merger's footages ...). The two paths and
// their JSON form are FileReferenceCore's (program/file_reference_core.h), which the workspace
// shares; FileReferenceBase adds the file filters and the picker link.
//
// gui::FileReference adds the picture: the file loaded as a texture once per change of path.
//
// The open workspace is passed as its directory (Workspace::path()); none when no workspace is
// open. GUI thread only; `changed` is emitted synchronously inside setPath.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/file_reference_core.h"
#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

class Texture;

namespace ojson {
class Object;
}

namespace gui {

class FilePicker;

using ::WorkspaceDirectory;
using ::decodeStoredPath;

class FileReferenceBase : public FileReferenceCore {
public:
    // Both paths empty, the filter list ["All files", "*"].
    FileReferenceBase();
    // Copies the two paths only: filters, picker link and listeners start afresh.
    FileReferenceBase(const FileReferenceBase& other);
    FileReferenceBase& operator=(const FileReferenceBase&) = delete;
    virtual ~FileReferenceBase();

    // Replaces the absolute path; with a workspace the relative path follows (cleared for an
    // empty text, empty when it cannot be computed), without one it keeps its old value. The
    // picker's path field shows the new path; then `changed` is emitted.
    virtual void setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef);

    // The pairs are put at the front of the filter list.
    void addImageFilter();
    void addVideoFilter();
    void clearFilters() { filters.clear(); }
    void setSelectDirectory() { selectDirectory = true; }

    // Scope of every callback a picker installs for this reference.
    WatcherMaster watchers;
    // Description and space-separated patterns, pair after pair.
    std::vector<std::string> filters;
    bool selectDirectory = false;
    // The picker most recently built for this reference.
    Shared<FilePicker> picker;
    Signal<> changed;
};

class FileReference : public FileReferenceBase {
public:
    // The base defaults with "Image" in front of "All files".
    FileReference();
    // Copies the two paths only (without the "Image" filter); the picture loads afresh.
    FileReference(const FileReference& other);
    ~FileReference() override;

    void readJson(std::string_view absoluteKey, std::string_view relativeKey, const ojson::Object& object) override;
    // A different path marks the picture for reloading; the same path still emits `changed`.
    void setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef) override;

    // The picture of the path, loaded on the first call after a change: the absolute path first,
    // then the workspace directory joined with the relative path. A picture that loads from
    // neither gives a texture without a picture, and no retry until the path changes. Needs the
    // program's renderer; without one the cache stays as it is.
    Shared<Texture>& getTexture(WorkspaceDirectory workspace);
    void markForReload() { reload = true; }

    bool reload = true;
    Shared<Texture> texture;
};

}  // namespace gui
