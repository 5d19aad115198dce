// The buttons of a coding board: their JSON form, including the row ids of older documents, and
// the small geometry the editor asks of them.

#include <limits>

#include "program/name_table.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "util/str/vector_text.h"
#include "workspace/coding_boards.h"

namespace {

constexpr std::array<std::string_view, 7> kShapeNames = {"none",     "rectangle", "circle", "trapezoid",
                                                         "pentagon", "hexagon",   "shirt"};
constexpr std::array<std::string_view, 7> kShapeIcons = {
    "",
    "coding_board/icon_rectangle.webp",
    "coding_board/icon_circle.webp",
    "coding_board/icon_trapezoid.webp",
    "coding_board/icon_pentagon.webp",
    "coding_board/icon_hexagon.webp",
    "icons/shirt.webp",
};
constexpr std::array<std::string_view, 7> kShapeLabelKeys = {
    "CODING_BOARD.SHAPE.NONE",     "CODING_BOARD.SHAPE.RECTANGLE", "CODING_BOARD.SHAPE.CIRCLE",
    "CODING_BOARD.SHAPE.TRAPEZOID", "CODING_BOARD.SHAPE.PENTAGON", "CODING_BOARD.SHAPE.HEXAGON",
    "PLAYER_LAYOUT.SHIRT",
};
constexpr std::array<std::string_view, 5> kIconAlignNames = {"inside", "left", "right", "top", "bottom"};
constexpr std::array<std::string_view, 4> kCounterAlignNames = {"left", "right", "top", "bottom"};

constexpr std::size_t kHexagon = static_cast<std::size_t>(CodingBoardShape::hexagon);

// A document number as a float; values beyond the float range are clamped rather than converted
// out of range.
float boardFloat(const ojson::Number& number) {
    const double value = number.toDouble();
    if (value != value) return 0;
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(value > kMax ? kMax : value < -kMax ? -kMax : value);
}

// Takes the String's text when the member is one.
const std::string* boardString(const ojson::Object& object, std::string_view key) {
    const ojson::String* value = object.tryGetString(key);
    return value ? &value->payload() : nullptr;
}

// The numbers that read go into the colour; the others keep their values.
void readBoardColor(const ojson::Object& object, std::string_view key, Vec3f& color) {
    if (const std::string* text = boardString(object, key)) str::scanFloats(*text, color);
}

// Legacy Base64 texts of documents up to version 2; a text that does not decode stays as read.
void decodeLegacyText(std::string& text) {
    try {
        text = base64::decode(text);
    } catch (const std::exception&) {
    }
}

struct LegacyBinding {
    const char* key;
    std::size_t idIndex;
    exporter3::EntityKind kind;
    const char* missing;
    Uuid db::CodingBoardObject::* field;
};

}  // namespace

std::string_view codingBoardShapeName(CodingBoardShape shape) { return enumName(kShapeNames, shape); }
Optional<CodingBoardShape> codingBoardShapeFromName(std::string_view name) {
    return enumFromName<CodingBoardShape>(kShapeNames, name);
}
Optional<std::string_view> codingBoardShapeIcon(CodingBoardShape shape) {
    if (shape == CodingBoardShape::none) return std::nullopt;
    const auto index = static_cast<std::size_t>(shape);
    return kShapeIcons[index < kShapeIcons.size() ? index : kHexagon];
}
std::string_view codingBoardShapeLabelKey(CodingBoardShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    return kShapeLabelKeys[index < kShapeLabelKeys.size() ? index : kHexagon];
}
std::string_view codingBoardIconAlignName(CodingBoardIconAlign align) { return enumName(kIconAlignNames, align); }
Optional<CodingBoardIconAlign> codingBoardIconAlignFromName(std::string_view name) {
    return enumFromName<CodingBoardIconAlign>(kIconAlignNames, name);
}
std::string_view codingBoardCounterAlignName(CodingBoardCounterAlign align) {
    return enumName(kCounterAlignNames, align);
}
Optional<CodingBoardCounterAlign> codingBoardCounterAlignFromName(std::string_view name) {
    return enumFromName<CodingBoardCounterAlign>(kCounterAlignNames, name);
}

namespace db {

void CodingBoardObject::toJSON(ojson::Object& object, bool withIcon) const {
    object.setString("position", str::formatFloats(position));
    object.setString("dimensions", str::formatFloats(dimensions));
    object.setString("bgcolor", str::formatFloats(backgroundColor));
    object.setString("name", name);
    object.setBoolean("name_exclusive", nameExclusive);
    if (!tooltip.empty()) object.setString("tooltip", tooltip);
    object.setUInt32("ptsize", pointSize);
    object.setString("shape", codingBoardShapeName(shape));
    writeOptionalUuid(object, "tag_uuid", tagUuid);
    writeOptionalUuid(object, "player_uuid", playerUuid);
    writeOptionalUuid(object, "label_uuid", labelUuid);
    writeOptionalUuid(object, "team_uuid", teamUuid);
    if (stroke) stroke->toJSON(object.putObject("stroke"));
    object.setBoolean("stroke_shown", strokeShown);
    if (textColor) object.setString("text_color", str::formatFloats(*textColor));
    if (counter) {
        ojson::Object& counterObject = object.putObject("counter");
        counterObject.setString("align", codingBoardCounterAlignName(counter->align));
        counterObject.setUInt32("ptsize", counter->pointSize);
    }
    if (withIcon && icon.isSet()) {
        ojson::Object& iconObject = object.putObject("icon");
        icon.writeJson("path_absolute", "path_relative", iconObject);
        iconObject.setString("color", str::formatFloats(iconColor));
        iconObject.setString("align", codingBoardIconAlignName(iconAlign));
        iconObject.setFloat("size", iconSize);
    }
    ojson::Object& border = object.putObject("border");
    border.setString("color", str::formatFloats(borderColor));
    border.setFloat("thickness", borderThickness);
    object.setInt32("order", order);
}

JsonResult CodingBoardObject::fromJSON(const IdLookup& lookup, i32 version, const ojson::Object& object,
                                       bool withIcon) {
    const std::string* text = boardString(object, "position");
    if (!text || !str::scanFloats(*text, position)) return makeError("");
    text = boardString(object, "dimensions");
    if (!text || !str::scanFloats(*text, dimensions)) return makeError("");
    text = boardString(object, "bgcolor");
    if (!text || !str::scanFloats(*text, backgroundColor)) return makeError("");
    const std::string* readName = boardString(object, "name");
    if (!readName) return makeError("");
    if (const ojson::Boolean* exclusive = object.tryGetBoolean("name_exclusive")) nameExclusive = exclusive->value();
    const std::string* readTooltip = boardString(object, "tooltip");
    name = *readName;
    if (readTooltip) tooltip = *readTooltip;
    if (version <= 2) {
        decodeLegacyText(name);
        if (readTooltip) decodeLegacyText(tooltip);
    }
    const ojson::Number* size = object.tryGetNumber("ptsize");
    if (!size) return makeError("");
    pointSize = static_cast<u32>(size->toInt64());
    if (const std::string* color = boardString(object, "text_color")) {
        Vec3f read = textColor.value_or(Vec3f{0, 0, 0});
        if (str::scanFloats(*color, read)) textColor = read;
    }
    const std::string* shapeWord = boardString(object, "shape");
    if (!shapeWord) return makeError("");
    if (Optional<CodingBoardShape> read = codingBoardShapeFromName(*shapeWord)) shape = *read;

    if (version <= 2) {
        static constexpr LegacyBinding kBindings[] = {
            {"tag_id", entity_id_index::Tag, exporter3::EntityKind::Tag, "Tag by ID {} not found", &CodingBoardObject::tagUuid},
            {"player_id", entity_id_index::Player, exporter3::EntityKind::Player, "Player by ID {} not found",
             &CodingBoardObject::playerUuid},
            {"label_id", entity_id_index::Label, exporter3::EntityKind::Label, "Label by ID {} not found",
             &CodingBoardObject::labelUuid},
            {"team_id", entity_id_index::Team, exporter3::EntityKind::Team, "Team by ID {} not found", &CodingBoardObject::teamUuid},
        };
        for (const LegacyBinding& binding : kBindings) {
            const ojson::Number* id = object.tryGetNumber(binding.key);
            if (!id) continue;
            const long rowId = static_cast<long>(id->toInt64());
            Optional<exporter3::EntityUuid> found;
            if (lookup) found = lookup(entityIdFromKind(binding.kind, rowId));
            if (found && found->kind() == binding.kind) {
                this->*binding.field = found->uuid();
            } else {
                log::write(log::Error, fmt::runtime(binding.missing), rowId);
            }
        }
        if (const std::string* shortcut = boardString(object, "shortcut")) stroke = KeyStroke::of(getKeyCode(*shortcut));
    } else {
        readOptionalUuid(object, "tag_uuid", tagUuid);
        readOptionalUuid(object, "player_uuid", playerUuid);
        readOptionalUuid(object, "label_uuid", labelUuid);
        readOptionalUuid(object, "team_uuid", teamUuid);
    }
    if (const ojson::Object* strokeObject = object.tryGetObject("stroke")) {
        bool ok = false;
        // Set even without a "key": the button then has the stroke of key 0.
        stroke = KeyStroke::fromJSON(*strokeObject, ok);
    }
    if (const ojson::Boolean* shown = object.tryGetBoolean("stroke_shown")) strokeShown = shown->value();
    if (const ojson::Object* counterObject = object.tryGetObject("counter")) {
        CodingBoardCounter read;
        if (const std::string* align = boardString(*counterObject, "align")) {
            if (Optional<CodingBoardCounterAlign> value = codingBoardCounterAlignFromName(*align)) read.align = *value;
        }
        if (const ojson::Number* points = counterObject->tryGetNumber("ptsize")) {
            read.pointSize = static_cast<u32>(static_cast<i32>(points->toInt64()));
        }
        counter = read;
    }
    if (const ojson::Object* iconObject = object.tryGetObject("icon")) {
        if (withIcon) icon.readJson("path_absolute", "path_relative", *iconObject);
        readBoardColor(*iconObject, "color", iconColor);
        if (const std::string* align = boardString(*iconObject, "align")) {
            if (Optional<CodingBoardIconAlign> value = codingBoardIconAlignFromName(*align)) iconAlign = *value;
        }
        if (const ojson::Number* scale = iconObject->tryGetNumber("size")) iconSize = boardFloat(*scale);
    }
    if (const ojson::Object* border = object.tryGetObject("border")) {
        readBoardColor(*border, "color", borderColor);
        if (const ojson::Number* thickness = border->tryGetNumber("thickness")) borderThickness = boardFloat(*thickness);
    }
    if (const ojson::Number* layer = object.tryGetNumber("order")) order = static_cast<i32>(layer->toInt64());
    return {};
}

int CodingBoardObject::bindingCount() const {
    return int(tagUuid.isValid()) + int(playerUuid.isValid()) + int(labelUuid.isValid()) + int(teamUuid.isValid());
}

Vec2f CodingBoardObject::bottomRight() const {
    Vec2f corner{position.x + dimensions.x, position.y + dimensions.y};
    if (counter && counter->align == CodingBoardCounterAlign::right) corner.x += 16;
    if (counter && counter->align == CodingBoardCounterAlign::bottom) corner.y += 24;
    return corner;
}

}  // namespace db
