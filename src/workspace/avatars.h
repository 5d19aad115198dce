#pragma once
// Player and team pictures: the avatar tables keyed by the entity's uuid, and the workspace's
// per-uuid texture cache that lets every list and editor showing one player share one texture.
//
// Pictures saved from an image are lossy WebP (quality 90, alpha kept); bytes from an import are
// stored unchanged, so readers accept anything the image decoder turns into three or four
// channels. Database errors (a nil uuid violates NOT NULL) raise the database layer's exceptions.

#include <cstddef>

#include "util/image/image.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uniqdata.h"
#include "util/uuid.h"
#include "workspace/entity_cleanup.h"

class Workspace;
class Texture;

namespace exporter3 {
class EntityUuid;
}

namespace workspace {

// INSERT OR REPLACE of the uuid's row with the bytes as they are.
void avatarSaveBytes(Workspace& workspace, AvatarTable table, const Uuid& uuid, const unsigned char* bytes,
                     std::size_t count);
// Encodes the image as WebP (quality 90, RGBA) and saves it; NULL when encoding gave nothing.
// The image's pixels are released before returning.
void avatarSaveImage(Workspace& workspace, AvatarTable table, const Uuid& uuid, Image image);
// A copy of the stored bytes; empty when there is no row or no bytes.
uniqdata<unsigned char> avatarGetBytes(Workspace& workspace, AvatarTable table, const Uuid& uuid);
// The stored picture as RGBA, or empty when there is none or it does not decode.
Shared<Image> avatarLoadImage(Workspace& workspace, AvatarTable table, const Uuid& uuid);

// Encoded avatar bytes as an RGBA image. Nothing, with a log line, for 15 bytes or fewer, data
// that does not decode, or an image of one or two channels.
Optional<Image> decodeAvatar(const unsigned char* bytes, std::size_t count);

// Saving an image marks the uuid's cache entry stale; saving bytes leaves the cache alone, so a
// texture still held keeps being handed out.
void playerAvatarSetImage(Workspace& workspace, const Uuid& playerUuid, Image image);
void teamAvatarSetImage(Workspace& workspace, const Uuid& teamUuid, Image image);
void playerAvatarSetBytes(Workspace& workspace, const Uuid& playerUuid, const unsigned char* bytes, std::size_t count);
void teamAvatarSetBytes(Workspace& workspace, const Uuid& teamUuid, const unsigned char* bytes, std::size_t count);
uniqdata<unsigned char> playerAvatarGetBytes(Workspace& workspace, const Uuid& playerUuid);
uniqdata<unsigned char> teamAvatarGetBytes(Workspace& workspace, const Uuid& teamUuid);

// The picture as a texture, made through the host once per uuid and shared while someone holds
// it; empty when there is no picture (the cache then stays unchanged).
Shared<Texture> playerAvatarGet(Workspace& workspace, const Uuid& playerUuid);
Shared<Texture> teamAvatarGet(Workspace& workspace, const Uuid& teamUuid);

// The same operations for an entity of any kind; only players and teams have pictures.
// The stored bytes; none for a kind without pictures or when nothing is stored.
Optional<uniqdata<unsigned char>> avatarData(Workspace& workspace, const exporter3::EntityUuid& entity);
// Stores the bytes unchanged for a player or team; does nothing for any other kind.
void avatarSetData(Workspace& workspace, const exporter3::EntityUuid& entity, const unsigned char* bytes,
                   std::size_t count);
// Stores the image for a player or team; raises "Reached unreachable function" for other kinds.
void avatarSetImage(Workspace& workspace, const exporter3::EntityUuid& entity, Image image);

}  // namespace workspace
