#pragma once
// The makers of drawing objects, one per kind id. The library's registration fills the table at
// start-up; a kind's own issue replaces its record-keeping stand-in in the table.

#include <functional>

#include "dynamic_drawing/objects/object_kind.h"

namespace dynamic_drawing {

class DrawingDocument;
class Object;

// Makes a new object of one kind for the document; the variant is the kind's own (0 for most).
using ObjectMaker = std::function<Shared<Object>(DrawingDocument& document, u8 variant)>;

void setObjectMaker(ObjectKind kind, ObjectMaker maker);
// The kind's maker; empty before registration.
const ObjectMaker& objectMaker(ObjectKind kind);
// Fills every kind that has no maker yet with the record-keeping stand-in.
void registerObjectKinds();

}  // namespace dynamic_drawing
