#include "workspace/avatars.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "util/error.h"
#include "util/image/codec.h"
#include "util/log.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/host.h"
#include "workspace/sql.h"
#include "workspace/workspace.h"

namespace {

// Literal statements per table, so no table or column name is ever formatted into SQL.
struct AvatarStatements {
    const char* save;
    const char* get;
};
constexpr std::array<AvatarStatements, 2> kAvatarSql = {{
    {"INSERT OR REPLACE INTO players_avatars2(player_uuid, image_data) VALUES (?,?)",
     "SELECT image_data FROM players_avatars2 WHERE player_uuid=?"},
    {"INSERT OR REPLACE INTO teams_avatars2(team_uuid, image_data) VALUES (?,?)",
     "SELECT image_data FROM teams_avatars2 WHERE team_uuid=?"},
}};

const AvatarStatements& avatarSql(workspace::AvatarTable table) {
    return kAvatarSql.at(static_cast<std::size_t>(table));
}

// Smaller data cannot be a picture; the decoder is not even asked.
constexpr std::size_t kMinAvatarBytes = 16;

std::vector<AvatarTextureCacheEntry>& avatarCache(Workspace& workspace, workspace::AvatarTable table) {
    return table == workspace::AvatarTable::players ? workspace.playerAvatarCache() : workspace.teamAvatarCache();
}

void markAvatarStale(Workspace& workspace, workspace::AvatarTable table, const Uuid& uuid) {
    for (AvatarTextureCacheEntry& entry : avatarCache(workspace, table)) {
        if (entry.uuid == uuid) {
            entry.stale = true;
            return;
        }
    }
}

Shared<Texture> avatarTexture(Workspace& workspace, workspace::AvatarTable table, const Uuid& uuid) {
    workspace.assertThread();
    std::vector<AvatarTextureCacheEntry>& cache = avatarCache(workspace, table);
    AvatarTextureCacheEntry* found = nullptr;
    for (AvatarTextureCacheEntry& entry : cache) {
        if (entry.uuid == uuid) {
            found = &entry;
            break;
        }
    }
    if (found && !found->stale) {
        if (Shared<Texture> alive = found->texture.lock()) return alive;
    }
    const Shared<Image> image = workspace::avatarLoadImage(workspace, table, uuid);
    if (!image) return nullptr;
    Shared<Texture> texture = workspace.host().makeTexture(*image);
    if (!texture) return nullptr;
    // The host may have run code that appended to the cache: look the entry up again.
    if (found) {
        for (AvatarTextureCacheEntry& entry : cache) {
            if (entry.uuid == uuid) {
                entry.texture = texture;
                entry.stale = false;
                return texture;
            }
        }
    }
    cache.push_back({uuid, texture, false});
    return texture;
}

Optional<workspace::AvatarTable> avatarTableOf(exporter3::EntityKind kind) {
    if (kind == exporter3::EntityKind::Player) return workspace::AvatarTable::players;
    if (kind == exporter3::EntityKind::Team) return workspace::AvatarTable::teams;
    return {};
}

}  // namespace

namespace workspace {

void avatarSaveBytes(Workspace& workspace, AvatarTable table, const Uuid& uuid, const unsigned char* bytes,
                     std::size_t count) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), avatarSql(table).save);
    bindUuid(statement, 1, uuid);
    // SQLite takes a blob's length as an int; a larger count must not wrap into a short write.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("Avatar too large");
    }
    if (bytes && count > 0) {
        statement.bind(2, bytes, static_cast<int>(count));
    } else {
        statement.bind(2);
    }
    statement.exec();
}

void avatarSaveImage(Workspace& workspace, AvatarTable table, const Uuid& uuid, Image image) {
    workspace.assertThread();
    Image source = std::move(image);
    uniqdata<unsigned char> encoded;
    if (source.format == Pixel::RGBA32) {
        encoded = image::encode(source, ImageFileType::WebP);
    } else {
        // Pictures are kept with alpha; an RGB or grey image gains an opaque one.
        encoded = image::encode(image::convert(source, Pixel::RGBA32), ImageFileType::WebP);
    }
    source.pixels.reset();
    avatarSaveBytes(workspace, table, uuid, encoded.data(), encoded.size());
}

uniqdata<unsigned char> avatarGetBytes(Workspace& workspace, AvatarTable table, const Uuid& uuid) {
    workspace.assertThread();
    SQLite::Statement statement(workspace.database(), avatarSql(table).get);
    bindUuid(statement, 1, uuid);
    if (!statement.executeStep()) return {};
    const SQLite::Column column = statement.getColumn(0);
    const int count = column.getBytes();
    if (count <= 0) return {};
    return uniqdata<unsigned char>::copyOf(static_cast<const unsigned char*>(column.getBlob()),
                                           static_cast<std::size_t>(count));
}

Optional<Image> decodeAvatar(const unsigned char* bytes, std::size_t count) {
    if (!bytes || count < kMinAvatarBytes) {
        log::write(log::Warn, "Avatar of {} bytes is too short to be a picture", count);
        return {};
    }
    Optional<Image> decoded = image::decode(bytes, count);
    if (!decoded || (decoded->format != Pixel::RGBA32 && decoded->format != Pixel::RGB24)) {
        log::write(log::Warn, "Avatar of {} bytes does not decode", count);
        return {};
    }
    if (decoded->format == Pixel::RGBA32) return decoded;
    return image::convert(*decoded, Pixel::RGBA32);
}

Shared<Image> avatarLoadImage(Workspace& workspace, AvatarTable table, const Uuid& uuid) {
    const uniqdata<unsigned char> bytes = avatarGetBytes(workspace, table, uuid);
    if (bytes.size() == 0) return nullptr;
    Optional<Image> decoded = decodeAvatar(bytes.data(), bytes.size());
    if (!decoded) return nullptr;
    return std::make_shared<Image>(std::move(*decoded));
}

void playerAvatarSetImage(Workspace& workspace, const Uuid& playerUuid, Image image) {
    avatarSaveImage(workspace, AvatarTable::players, playerUuid, std::move(image));
    markAvatarStale(workspace, AvatarTable::players, playerUuid);
}

void teamAvatarSetImage(Workspace& workspace, const Uuid& teamUuid, Image image) {
    avatarSaveImage(workspace, AvatarTable::teams, teamUuid, std::move(image));
    markAvatarStale(workspace, AvatarTable::teams, teamUuid);
}

void playerAvatarSetBytes(Workspace& workspace, const Uuid& playerUuid, const unsigned char* bytes, std::size_t count) {
    avatarSaveBytes(workspace, AvatarTable::players, playerUuid, bytes, count);
}

void teamAvatarSetBytes(Workspace& workspace, const Uuid& teamUuid, const unsigned char* bytes, std::size_t count) {
    avatarSaveBytes(workspace, AvatarTable::teams, teamUuid, bytes, count);
}

uniqdata<unsigned char> playerAvatarGetBytes(Workspace& workspace, const Uuid& playerUuid) {
    return avatarGetBytes(workspace, AvatarTable::players, playerUuid);
}

uniqdata<unsigned char> teamAvatarGetBytes(Workspace& workspace, const Uuid& teamUuid) {
    return avatarGetBytes(workspace, AvatarTable::teams, teamUuid);
}

Shared<Texture> playerAvatarGet(Workspace& workspace, const Uuid& playerUuid) {
    return avatarTexture(workspace, AvatarTable::players, playerUuid);
}

Shared<Texture> teamAvatarGet(Workspace& workspace, const Uuid& teamUuid) {
    return avatarTexture(workspace, AvatarTable::teams, teamUuid);
}

Optional<uniqdata<unsigned char>> avatarData(Workspace& workspace, const exporter3::EntityUuid& entity) {
    const Optional<AvatarTable> table = avatarTableOf(entity.kind());
    if (!table) return {};
    uniqdata<unsigned char> bytes = avatarGetBytes(workspace, *table, entity.uuid());
    if (bytes.size() == 0) return {};
    return bytes;
}

void avatarSetData(Workspace& workspace, const exporter3::EntityUuid& entity, const unsigned char* bytes,
                   std::size_t count) {
    const Optional<AvatarTable> table = avatarTableOf(entity.kind());
    if (!table) return;
    avatarSaveBytes(workspace, *table, entity.uuid(), bytes, count);
}

void avatarSetImage(Workspace& workspace, const exporter3::EntityUuid& entity, Image image) {
    switch (entity.kind()) {
        case exporter3::EntityKind::Player: return playerAvatarSetImage(workspace, entity.uuid(), std::move(image));
        case exporter3::EntityKind::Team: return teamAvatarSetImage(workspace, entity.uuid(), std::move(image));
        default: unreachable();
    }
}

}  // namespace workspace
