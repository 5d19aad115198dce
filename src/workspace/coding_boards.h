#pragma once
// Coding boards: boards of buttons that tag events while a match plays. A board is one row of the
// coding_boards table; its buttons live in the JSON document of the row's data column. Every
// table accessor takes the open Workspace& first and runs on its thread; SQL errors raise
// SQLite::Exception.
//
//   db::CodingBoardData board;
//   board.name = "Attack";
//   db::CodingBoardObject button;
//   button.name = "Shot";
//   board.addObject(std::move(button));          // key 1
//   workspace::codingBoardSave(ws, board);       // board.id and board.uuid are set
//
// Object keys exist only in memory: every reading of the document numbers the buttons afresh.
// Documents of versions 1 and 2 name the bound entities by row id; readers turn those into uuids
// through an id lookup (the workspace's own ids when reading a row, none for foreign JSON).

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "program/file_reference_core.h"
#include "program/keybindings/key_stroke.h"
#include "util/expected.h"
#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/uuid.h"
#include "workspace/entity_data.h"
#include "workspace/entity_ids.h"
#include "workspace/export3/entity_uuid.h"
#include "workspace/lookup_error.h"

class Workspace;

class EntityCache;

enum class CodingBoardShape : u32 { none = 0, rectangle = 1, circle = 2, trapezoid = 3, pentagon = 4, hexagon = 5, shirt = 6 };
enum class CodingBoardIconAlign : u32 { inside = 0, left = 1, right = 2, top = 3, bottom = 4 };
enum class CodingBoardCounterAlign : u32 { left = 0, right = 1, top = 2, bottom = 3 };

// Document words; the empty text for a value outside the table. Reading is exact and case-sensitive.
std::string_view codingBoardShapeName(CodingBoardShape shape);
Optional<CodingBoardShape> codingBoardShapeFromName(std::string_view name);
// The shape's picture in the program data; none for `none`, the hexagon's outside the table.
Optional<std::string_view> codingBoardShapeIcon(CodingBoardShape shape);
// The localisation key of the shape's name; the hexagon's outside the table.
std::string_view codingBoardShapeLabelKey(CodingBoardShape shape);
std::string_view codingBoardIconAlignName(CodingBoardIconAlign align);
Optional<CodingBoardIconAlign> codingBoardIconAlignFromName(std::string_view name);
std::string_view codingBoardCounterAlignName(CodingBoardCounterAlign align);
Optional<CodingBoardCounterAlign> codingBoardCounterAlignFromName(std::string_view name);

namespace db {

// Turns a row id of an older document into the uuid of that entity; none when it is unknown.
using IdLookup = std::function<Optional<exporter3::EntityUuid>(const EntityId&)>;

struct CodingBoardCounter {
    CodingBoardCounterAlign align = CodingBoardCounterAlign::right;
    u32 pointSize = 15;
};

// One button of a board.
struct CodingBoardObject {
    Vec2f position{0, 0};
    Vec2f dimensions{0, 0};
    std::string name;
    bool nameExclusive = false;
    std::string tooltip;
    Uuid tagUuid;
    Uuid playerUuid;
    Uuid labelUuid;
    Uuid teamUuid;
    Optional<KeyStroke> stroke;
    bool strokeShown = true;
    FileReferenceCore icon;
    CodingBoardIconAlign iconAlign = CodingBoardIconAlign::inside;
    Vec3f iconColor{1, 1, 1};
    float iconSize = 0.75f;
    Vec3f borderColor{0, 0, 0};
    float borderThickness = 2;
    CodingBoardShape shape = CodingBoardShape::rectangle;
    i32 order = 0;
    Vec3f backgroundColor{1, 1, 1};
    u32 pointSize = 15;
    Optional<Vec3f> textColor;
    Optional<CodingBoardCounter> counter;

    // Writes the button's members; "icon" only with icon and when the icon has a path.
    void toJSON(ojson::Object& object, bool withIcon) const;
    // Reads a button of a document of the given version; refuses (empty error text) one without
    // "position", "dimensions", "bgcolor", "name", "ptsize" or "shape". Legacy ids the lookup
    // does not know are logged and leave their binding nil.
    JsonResult fromJSON(const IdLookup& lookup, i32 version, const ojson::Object& object, bool withIcon);

    bool hasBinding() const { return bindingCount() > 0; }
    int bindingCount() const;
    // The lower right corner with the counter: 16 more to the right or 24 more below.
    Vec2f bottomRight() const;
    // The text, else the name of the first bound entity (tag, label, player, team), else
    // the translation of "UNNAMED". Defined beside the entity cache (cards library), which
    // knows the bound entities' names.
    std::string displayName(EntityCache& cache) const;
};

struct CodingBoardData : EntityData {
    std::unordered_map<u32, CodingBoardObject> objects;
    u32 nextObjectKey = 1;
    Optional<CodingBoardID> id;
    std::string name;
    // An absolute file path; empty for no image.
    std::string backgroundImagePath;
    Vec3f backgroundColor{0.5f, 0.5f, 0.5f};
    float backgroundSize = 1.6f;

    // Adds itself as coding board; only when added, every button's tag, player, label and team.
    exporter3::AddResult collectDependencies(exporter3::DependencyList& list) const override;
    // "uuid", then the board document without paths.
    JsonResult toJSON(ojson::Object& object) const override;
    // "uuid", then the board document without paths and without any id lookup.
    JsonResult fromJSON(const ojson::Object& object) override;

    // The board document; paths (background image, button icons) only with paths.
    void writeJSON(ojson::Object& object, bool withPaths) const;
    // Replaces the buttons by the document's; a button that fails to read is logged and left out,
    // its key used up.
    JsonResult readJSON(const ojson::Object& object, bool withPaths, const IdLookup& lookup);

    // Stores the button under the next key (unless that key is taken) and returns the key.
    u32 addObject(CodingBoardObject object);
    // The button under the key, created with the defaults when absent.
    CodingBoardObject& objectAt(u32 key) { return objects[key]; }
    CodingBoardObject* findObject(u32 key);
    void removeObject(u32 key) { objects.erase(key); }
    // The first place below `start` (x fixed, y in steps of 8) where a button of the size
    // overlaps none.
    Vec2f findFreePosition(Vec2f start, Vec2f size) const;
    // The largest order; the smallest i32 without buttons.
    i32 maxOrder() const;
    // The smallest order; the largest i32 without buttons.
    i32 minOrder() const;
};

}  // namespace db

namespace workspace {

std::vector<CodingBoardID> codingBoardListIds(Workspace& workspace);
Expected<CodingBoardID, db::LookupError> codingBoardIdFromUuid(Workspace& workspace, const Uuid& uuid);
Expected<Uuid, db::LookupError> codingBoardUuidFromId(Workspace& workspace, CodingBoardID id);
// Reads the row and its document (legacy ids looked up in this workspace). False, with the
// record unchanged, without a row, without a uuid, when the data is no JSON object or when the
// document does not read (that last case is logged).
bool codingBoardGet(Workspace& workspace, CodingBoardID id, db::CodingBoardData& board);
bool codingBoardGetByUuid(Workspace& workspace, const Uuid& uuid, db::CodingBoardData& board);
// Inserts (draws a uuid when nil, stores the new id, emits created) or replaces the row (emits
// changed). Always true.
bool codingBoardSave(Workspace& workspace, db::CodingBoardData& board);
// Emits removed, then deletes; success whether or not the row existed.
AsyncResult<> codingBoardRemove(Workspace& workspace, CodingBoardID id);

}  // namespace workspace
