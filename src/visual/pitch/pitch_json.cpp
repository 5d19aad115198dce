// The JSON form of a pitch: the resource pitch files, the workspace's pitches table and, with
// "type" and "version", the pitch creator's exchange files.

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "util/base64.h"
#include "util/color.h"
#include "util/error.h"
#include "util/json/json.h"
#include "visual/pitch/archive_name.h"
#include "visual/pitch/json_members.h"
#include "visual/pitch/pitch.h"

namespace visual {

namespace {

constexpr std::string_view ModeNames[] = {"from_match_segments", "automatic"};

void verifyTypeAndVersion(const ojson::Object& object) {
    const ojson::Value* type = object.find("type");
    if (!type) throwErrorText("Missing required key: {}", "type");
    if (!type->asString()) throwInvalidElementType(*type, "oju2::Ref<std::string>");
    if (type->asString()->payload() != "pitch")
        throwErrorText("Invalid file type {} . This importer expect {} file type.", type->asString()->payload(),
                       "pitch");
    const ojson::Value* version = object.find("version");
    if (!version) throwErrorText("Missing required key: {}", "version");
    if (!version->asNumber()) throwInvalidElementType(*version, "oju2::Ref<int>");
    if (version->asNumber()->toDouble() != 1.0)
        throwErrorText("Version {} not supported, max supported version {}", version->write(), 1);
}

// A text key naming an archive file: kept only when it is a plain name.
void readArchiveName(const ojson::Object& object, std::string_view key, std::string& out) {
    std::string name;
    if (readOptionalString(object, key, name) && isPlainArchiveName(name)) out = std::move(name);
}

void readName(Pitch& pitch, const ojson::Object& object) {
    if (readOptionalString(object, "name", pitch.name)) return;
    std::string encoded;
    readOptionalString(object, "name_b64", encoded);
    std::string name;
    try {
        name = base64::decodeView(encoded);
    } catch (const std::exception&) {
        name.clear();
    }
    pitch.name = name.empty() ? "<unnamed>" : std::move(name);
}

void readPointsAndLines(Pitch& pitch, const ojson::Array& points, const ojson::Object& object) {
    pitch.points().clear();
    for (const ojson::ValuePtr& element : points.payload()) {
        const ojson::Array* pair = element ? element->asArray() : nullptr;
        if (!pair || pair->payload().size() < 2) continue;
        const ojson::Number* x = pair->payload()[0]->asNumber();
        const ojson::Number* y = pair->payload()[1]->asNumber();
        if (!x || !y) continue;
        pitch.addPoint(static_cast<float>(x->toDouble()), static_cast<float>(y->toDouble()));
    }
    const ojson::Array* lines = object.tryGetArray("lines");
    if (!lines) return;
    const auto count = static_cast<i64>(pitch.points().size());
    for (const ojson::ValuePtr& element : lines->payload()) {
        const ojson::Array* pair = element ? element->asArray() : nullptr;
        if (!pair || pair->payload().size() < 2) continue;
        const ojson::Number* first = pair->payload()[0]->asNumber();
        const ojson::Number* second = pair->payload()[1]->asNumber();
        if (!second) continue;
        const i64 i = first ? first->toInt64() : -1;
        const i64 j = second->toInt64();
        if (i < 0 || j < 0 || std::max(i, j) >= count || i == j) continue;
        const Shared<PitchPoint>& a = pitch.points()[static_cast<std::size_t>(i)];
        const Shared<PitchPoint>& b = pitch.points()[static_cast<std::size_t>(j)];
        if (pitch.findLine(*a, *b)) continue;
        pitch.addLine(a, b);
    }
}

void readSnapIndices(Pitch& pitch, const ojson::Array& indices, bool PitchPoint::*flag) {
    const auto count = static_cast<i64>(pitch.points().size());
    for (const ojson::ValuePtr& element : indices.payload()) {
        const ojson::Number* number = element ? element->asNumber() : nullptr;
        if (!number) continue;
        const i64 index = number->toInt64();
        if (index < 0 || index >= count) throwErrorText("Invalid snapped point index: {}", index);
        (*pitch.points()[static_cast<std::size_t>(index)]).*flag = true;
    }
}

void readExtras(Pitch& pitch, const ojson::Object& object) {
    const ojson::Array* segments = object.tryGetArray("matchSegments");
    const ojson::Array* snapLines = object.tryGetArray("snapToLinesPointsIdxs");
    const ojson::Array* snapIntersections = object.tryGetArray("snapToIntersectionsPointsIdxs");
    if (!object.tryGetArray("hlines") || !object.tryGetArray("vlines") || !segments || !snapLines ||
        !snapIntersections) {
        pitch.supportsAutoMapping = false;
        return;
    }
    pitch.supportsAutoMapping = true;
    readFloatSet(object, "hlines", pitch.hlines);
    readFloatSet(object, "vlines", pitch.vlines);
    try {
        std::vector<MatchSegmentJSON> read = readMatchSegments(*segments);
        pitch.matchSegments.insert(pitch.matchSegments.end(), read.begin(), read.end());
    } catch (const std::runtime_error&) {
        // A bad list adds no segment.
    }
    readSnapIndices(pitch, *snapLines, &PitchPoint::snapToLines);
    readSnapIndices(pitch, *snapIntersections, &PitchPoint::snapToIntersections);
    object.readBoolean("is_symmetrical", pitch.isSymmetrical);
}

}  // namespace

bool isPlainArchiveName(std::string_view name) {
    if (!name.empty() && name.front() == '/') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

void Pitch::toJson(const Pitch& pitch, ojson::Object& object, bool withTypeAndVersion) {
    if (withTypeAndVersion) {
        object.setString("type", "pitch");
        object.setInt32("version", 1);
    }
    object.setFloat("width", pitch.width_);
    object.setFloat("height", pitch.height_);
    if (!pitch.outlineTexture.empty()) object.setString("outline_texture", pitch.outlineTexture);
    if (!pitch.groundTextureName.empty()) object.setString("ground_texture", pitch.groundTextureName);
    const auto mode = static_cast<std::size_t>(pitch.outlineMode_);
    if (mode < std::size(ModeNames)) object.setString("outline_texture_generation_mode", ModeNames[mode]);

    if (!pitch.points_.empty()) {
        std::map<const PitchPoint*, i64> index;
        ojson::Array& points = object.putArray("points");
        for (const Shared<PitchPoint>& point : pitch.points_) {
            index.emplace(point.get(), static_cast<i64>(index.size()));
            ojson::Array& pair = points.addArray();
            pair.addNumber().setFloat(point->position.x);
            pair.addNumber().setFloat(point->position.y);
        }
        ojson::Array& lines = object.putArray("lines");
        std::vector<const PitchLine*> written;
        for (const Shared<PitchPoint>& point : pitch.points_) {
            for (const Shared<PitchLine>& line : point->lines) {
                if (std::find(written.begin(), written.end(), line.get()) != written.end()) continue;
                written.push_back(line.get());
                const Shared<PitchPoint> a = line->a.lock();
                const Shared<PitchPoint> b = line->b.lock();
                if (!a || !b || !index.contains(a.get()) || !index.contains(b.get())) continue;
                ojson::Array& pair = lines.addArray();
                pair.addNumber().setInt64(index[a.get()]);
                pair.addNumber().setInt64(index[b.get()]);
            }
        }
    }

    if (pitch.supportsAutoMapping) {
        writeFloatSet(object, "hlines", pitch.hlines);
        writeFloatSet(object, "vlines", pitch.vlines);
        writeMatchSegments(object.putArray("matchSegments"), pitch.matchSegments);
        ojson::Array& snapLines = object.putArray("snapToLinesPointsIdxs");
        ojson::Array& snapIntersections = object.putArray("snapToIntersectionsPointsIdxs");
        for (std::size_t i = 0; i < pitch.points_.size(); ++i) {
            if (pitch.points_[i]->snapToLines) snapLines.addNumber().setInt64(static_cast<i64>(i));
            if (pitch.points_[i]->snapToIntersections) snapIntersections.addNumber().setInt64(static_cast<i64>(i));
        }
        object.setBoolean("is_symmetrical", pitch.isSymmetrical);
    }

    writeFloatSet(object, "hgrid", pitch.hgrid);
    writeFloatSet(object, "vgrid", pitch.vgrid);
    if (pitch.groundType_ != GroundType::none) object.setString("ground_type", groundTypeName(pitch.groundType_));
    if (pitch.groundColor_) {
        const Vec3f& c = *pitch.groundColor_;
        object.setString("ground_color", fmt::format("{:g} {:g} {:g}", static_cast<double>(c.x),
                                                     static_cast<double>(c.y), static_cast<double>(c.z)));
    }
    if (!pitch.name.empty()) object.setString("name_b64", base64::encodeView(pitch.name));
    object.setString("formation", pitch.formation);
}

bool Pitch::fromJson(Pitch& pitch, const ojson::Object& object, bool checkTypeAndVersion) {
    if (checkTypeAndVersion) verifyTypeAndVersion(object);
    pitch.width_ = requiredFloat(object, "width");
    pitch.height_ = requiredFloat(object, "height");

    readArchiveName(object, "outline_texture", pitch.outlineTexture);
    pitch.groundTextureName.clear();
    readArchiveName(object, "ground_texture", pitch.groundTextureName);

    std::string groundType;
    readOptionalString(object, "ground_type", groundType);
    pitch.groundType_ = groundTypeFromName(groundType);

    readName(pitch, object);

    if (const ojson::String* color = object.tryGetString("ground_color")) {
        if (const Optional<Vec4f> rgba = Color::fromText(color->payload()))
            pitch.groundColor_ = Vec3f{rgba->x, rgba->y, rgba->z};
    }
    readArchiveName(object, "formation", pitch.formation);

    const ojson::Array* points = object.tryGetArray("points");
    if (!points) return false;
    readPointsAndLines(pitch, *points, object);
    readExtras(pitch, object);
    readFloatSet(object, "hgrid", pitch.hgrid);
    readFloatSet(object, "vgrid", pitch.vgrid);

    std::string mode;
    if (readOptionalString(object, "outline_texture_generation_mode", mode)) {
        if (mode == ModeNames[0]) pitch.outlineMode_ = OutlineGenerationMode::fromMatchSegments;
        if (mode == ModeNames[1]) pitch.outlineMode_ = OutlineGenerationMode::automatic;
    }
    pitch.dropOutlineTexture();
    return true;
}

}  // namespace visual
