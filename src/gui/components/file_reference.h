#pragma once
// File references: the value behind every setting in which the user names a file on disk (the
// picture of a drawing object, a board's icons, the merger's footages ...). A reference keeps the
// chosen path twice, as given and relative to the workspace directory, so that a workspace moved
// elsewhere still finds the files inside it. Owners store both under two keys of their own JSON
// object, as Base64 of the path's bytes; a stored text that is not a Base64 path reads as the
// plain path, so older documents with plain paths still load.
//
// gui::FileReference adds the picture: the file loaded as a texture once per change of path.
//
// The open workspace is passed as its directory (Workspace::path()); none when no workspace is
// open. GUI thread only; `changed` is emitted synchronously inside setPath.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/co/watcher.h"
#include "util/signal.h"
#include "util/types.h"

class Texture;

namespace ojson {
class Object;
}

namespace gui {

class FilePicker;

// The directory of the open workspace; empty when none is open.
using WorkspaceDirectory = std::optional<std::string_view>;

class FileReferenceBase {
public:
    // Both paths empty, the filter list ["All files", "*"].
    FileReferenceBase();
    // Copies the two paths only: filters, picker link and listeners start afresh.
    FileReferenceBase(const FileReferenceBase& other);
    FileReferenceBase& operator=(const FileReferenceBase&) = delete;
    virtual ~FileReferenceBase();

    // Reads the two keys when present (Base64, or the plain path when the text is not one); an
    // absent key leaves its path alone.
    virtual void readJson(std::string_view absoluteKey, std::string_view relativeKey, const ojson::Object& object);
    // Writes the Base64 of each path that is not empty under its key.
    virtual void writeJson(std::string_view absoluteKey, std::string_view relativeKey, ojson::Object& object) const;
    virtual bool isSet() const;
    // Replaces the absolute path; with a workspace the relative path follows (cleared for an
    // empty text, empty when it cannot be computed), without one it keeps its old value. The
    // picker's path field shows the new path; then `changed` is emitted.
    virtual void setPath(std::string_view text, WorkspaceDirectory workspace, Shared<FilePicker> pickerRef);

    // The pairs are put at the front of the filter list.
    void addImageFilter();
    void addVideoFilter();
    void clearFilters() { filters.clear(); }
    void setSelectDirectory() { selectDirectory = true; }

    std::string absolutePath;
    // The path relative to the workspace directory, "/"-separated; empty when not computable.
    std::string relativePath;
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

// A path stored by writeJson, or a plain path of an older document: the decoded text when the
// value is Base64 of a UTF-8 text without control characters, else the value itself.
std::string decodeStoredPath(std::string_view stored);

}  // namespace gui
