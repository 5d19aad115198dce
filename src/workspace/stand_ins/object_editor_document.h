#pragma once
// Stand-in for the static drawing's document until the canvas editor lands: the perspective skew
// is real, the drawing objects are kept as their JSON array and written back exactly.

#include <string>

namespace ojson {
class Object;
}

namespace object_editor {

class Document {
public:
    float perspectiveSkew = 0.35f;

    // "type", "version", "perspective_skew" and "objects".
    void toJSON(ojson::Object& out) const;
    // Raises on a foreign "type" or an unknown "version"; false, unchanged, without
    // "perspective_skew"; false, with the skew taken and no objects, without "objects".
    bool fromJSON(const ojson::Object& in);

    bool hasObjects() const { return !objects_.empty() && objects_ != "[]"; }

private:
    std::string objects_;  // compact JSON text of the "objects" array; empty = none
};

}  // namespace object_editor
