#pragma once
// Reads an entity export file of either form into the records, chosen uuids and avatars it
// carries. Every refusal is an error text; nothing is thrown and nothing partial is returned.

#include <filesystem>
#include <span>
#include <vector>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_data.h"

class Workspace;

namespace exporter3 {

struct Avatar {
    Uuid uuid;
    std::vector<u8> bytes;  // as the workspace stores them; empty for invalid Base64
};

struct Selection {
    std::vector<EntityData> records;  // file order
    std::vector<Uuid> uuids;          // the chosen entities, file order, duplicates kept
    std::vector<Avatar> avatars;

    // The first record of that uuid, whatever its kind.
    const EntityData* findRecord(const Uuid& uuid) const;
    const Avatar* findAvatar(const Uuid& uuid) const;

    // What an export of these ids would carry, for the export card: the chosen uuids that exist
    // (one per id) and the closure's records in discovery order. Avatars are left as they are.
    void addWithDependencies(Workspace& workspace, std::span<const EntityId> ids);
};

// The records that refer to the entity (not the entity itself), in order.
std::vector<const EntityData*> requiredBy(std::span<const EntityData> records, const EntityUuid& uuid);

// Inflated documents larger than this many times the file size, or than kMaxInflatedSize, are
// refused: a few kilobytes of hostile deflate data could otherwise claim gigabytes.
inline constexpr std::size_t kMaxInflateRatio = 64;
inline constexpr std::size_t kMaxInflatedSize = std::size_t{256} << 20;
// No written document comes near this; larger files are refused before being read.
inline constexpr std::uintmax_t kMaxFileSize = 0xFFFFFFFFu;

Expected<Selection> readDocument(const u8* bytes, u32 length);
// "File not found" when the file cannot be opened.
Expected<Selection> readDocumentFile(const std::filesystem::path& path);

}  // namespace exporter3
