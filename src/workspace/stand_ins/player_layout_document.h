#pragma once
// Stand-in for the player layout and tactical board document until the player layout editor
// lands: the document's object is kept and written back exactly.

#include "workspace/stand_ins/json_document.h"

class Workspace;

class PlayerLayoutDocument {
public:
    explicit PlayerLayoutDocument(Workspace& workspace) : workspace_(workspace) {}

    void toJson(ojson::Object& out) const { document_.write(out); }
    bool fromJson(const ojson::Object& in) {
        document_.read(in);
        return true;
    }

private:
    [[maybe_unused]] Workspace& workspace_;
    stand_ins::JsonDocument document_;
};
