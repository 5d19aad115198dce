#pragma once
// Uuids as JSON string values of records: the 36-character text form. Reading accepts the
// texts of older documents whose version or variant digit is outside the marks the program
// sets now; those digits are corrected while reading.

#include "util/uuid.h"

namespace ojson {
class String;
}

// True with the uuid in `out` when the text parses; false otherwise (`out` not to be used).
bool readUuidFromJson(Uuid& out, const ojson::String& value);
void writeUuidToJson(const Uuid& uuid, ojson::String& value);
