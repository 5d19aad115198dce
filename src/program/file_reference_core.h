#pragma once
// The paths of a file reference, without any picture: what a document stores of a file the user
// named (a board's button icon, a drawing's picture ...). The path is kept twice, as given and
// relative to the workspace directory, so that a workspace moved elsewhere still finds the files
// inside it. Owners store both under two keys of their own JSON object, as Base64 of the path's
// bytes; a stored text that is not a Base64 path reads as the plain path, so older documents with
// plain paths still load.
//
// The workspace library reads and writes documents with references through this core;
// gui::FileReference adds the picker and the texture on top of it.

#include <optional>
#include <string>
#include <string_view>

namespace ojson {
class Object;
}

// The directory of the open workspace; empty when none is open.
using WorkspaceDirectory = std::optional<std::string_view>;

class FileReferenceCore {
public:
    FileReferenceCore() = default;
    FileReferenceCore(const FileReferenceCore&) = default;
    FileReferenceCore& operator=(const FileReferenceCore&) = default;
    virtual ~FileReferenceCore() = default;

    // Reads the two keys when present (Base64, or the plain path when the text is not one); an
    // absent key leaves its path alone.
    virtual void readJson(std::string_view absoluteKey, std::string_view relativeKey, const ojson::Object& object);
    // Writes the Base64 of each path that is not empty under its key.
    virtual void writeJson(std::string_view absoluteKey, std::string_view relativeKey, ojson::Object& object) const;
    virtual bool isSet() const;

    // Replaces the absolute path; with a workspace the relative path follows (cleared for an
    // empty text, empty when it cannot be computed), without one it keeps its old value.
    void assignPath(std::string_view text, WorkspaceDirectory workspace);

    std::string absolutePath;
    // The path relative to the workspace directory, "/"-separated; empty when not computable.
    std::string relativePath;
};

// A path stored by writeJson, or a plain path of an older document: the decoded text when the
// value is Base64 of a UTF-8 text without control characters, else the value itself.
std::string decodeStoredPath(std::string_view stored);
