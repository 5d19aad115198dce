#pragma once
// The base of the row records of the entity tables (players, teams, tags, tag groups, labels,
// shortcuts, coding boards, taggings): the uuid that names an entity everywhere outside the
// database, the export dependencies, and the JSON form that names the entity by uuid only.
//
//   db::PlayerData player;              // derived records carry `Optional<PlayerID> id` first
//   if (auto written = player.toJSON(object); !written) log(written.error().message);
//
// The row id is never part of the JSON form.

#include <array>
#include <string>
#include <string_view>

#include "util/expected.h"
#include "util/optional.h"
#include "util/types.h"
#include "util/uuid.h"

namespace ojson {
class Object;
}
namespace exporter3 {
class DependencyList;
enum class AddResult : u8;
}  // namespace exporter3

namespace db {

using JsonResult = Expected<EmptyType, ErrorData>;

class EntityData {
public:
    EntityData() = default;
    EntityData(const EntityData&) = default;
    EntityData& operator=(const EntityData&) = default;
    EntityData(EntityData&&) = default;
    EntityData& operator=(EntityData&&) = default;
    virtual ~EntityData() = default;

    // Adds the record's own uuid; only when that was added, the uuids it refers to.
    virtual exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const = 0;
    // Writes "uuid" ("UUID not set" and nothing written for a nil uuid); overrides call this first.
    virtual JsonResult toJSON(ojson::Object& object) const;
    // Reads "uuid" ("UUID not set" and nothing changed unless it parses); overrides call this first.
    virtual JsonResult fromJSON(const ojson::Object& object);
    // The uuid when it is valid; empty for a nil uuid.
    virtual Optional<Uuid> getUuid() const;
    virtual void setUuid(const Uuid& uuid) { this->uuid = uuid; }

    // Nil until it is set, read from a row, or drawn by the first save.
    Uuid uuid;
};

// Readers of required members: each fails with `entry "<key>" not found` when the member is
// missing or of another kind, and leaves the field as it was.
JsonResult readRequiredString(const ojson::Object& object, std::string_view key, std::string& out);
JsonResult readRequiredBool(const ojson::Object& object, std::string_view key, bool& out);
JsonResult readRequiredFloat(const ojson::Object& object, std::string_view key, float& out);
// A String of three numbers ("%g %g %g"); one that does not give three numbers fails as missing.
JsonResult readRequiredColor(const ojson::Object& object, std::string_view key, std::array<float, 3>& out);

// Optional reference: taken only when the member is a String that parses as a uuid.
void readOptionalUuid(const ojson::Object& object, std::string_view key, Uuid& out);
// Writes the reference as its text only when it is valid.
void writeOptionalUuid(ojson::Object& object, std::string_view key, const Uuid& uuid);

}  // namespace db
