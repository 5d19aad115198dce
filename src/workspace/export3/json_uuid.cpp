#include "workspace/export3/json_uuid.h"

#include "util/json/json.h"

bool readUuidFromJson(Uuid& out, const ojson::String& value) { return Uuid::parseLegacy(value.payload(), out); }

void writeUuidToJson(const Uuid& uuid, ojson::String& value) { value.payload() = uuid.toString(); }
