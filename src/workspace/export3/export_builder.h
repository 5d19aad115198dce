#pragma once
// Builds the export document of chosen workspace entities and records held in memory: the
// closure of everything they refer to, each entity's JSON form, the chosen uuids and the
// avatars. Runs on the workspace's thread and changes nothing in the workspace.

#include <filesystem>
#include <vector>

#include "util/expected.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_data.h"

class Workspace;

namespace ojson {
class Object;
}

namespace exporter3 {

enum class FileFormat : u8 { json = 0, binary = 1 };

struct ExportRequest {
    Workspace* workspace = nullptr;
    std::vector<EntityId> ids;         // chosen, in the order chosen
    std::vector<EntityData> records;   // entities that are not rows of the workspace
    FileFormat format = FileFormat::binary;
};

// Fills `document` (which should be empty); "Failed to find UUID for id {}" for a chosen id
// without a uuid, or a record writer's own text.
Expected<EmptyType> buildDocument(const ExportRequest& request, ojson::Object& document);

// Builds and writes in the request's form; the old file stays whole when anything fails.
Expected<EmptyType> writeFile(const std::filesystem::path& path, const ExportRequest& request);

}  // namespace exporter3
