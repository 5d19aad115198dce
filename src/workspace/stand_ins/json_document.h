#pragma once
// Stand-in storage for the documents of subsystems that are not built yet (montage strips,
// drawing scenes, player layouts, timeline view state, burn-out settings): the document is kept as
// the JSON object it was read from and written back unchanged, so that loading and saving a media
// never loses what a later subsystem stored in it.

#include <string>

namespace ojson {
class Object;
}

namespace stand_ins {

class JsonDocument {
public:
    // Replaces the kept object by a copy of `in`.
    void read(const ojson::Object& in);
    // Writes every kept member into `out` (members of `out` with other names stay).
    void write(ojson::Object& out) const;
    bool empty() const { return text_.empty(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;  // compact JSON text of the kept object; empty = none
};

}  // namespace stand_ins
