#pragma once
// visual::Pitch: a playing surface in metres with its markings, zone grids, ground and sport.
//
// Every position is normalised: x runs 0..1 along `width` (the length), y 0..1 along `height`.
// The markings come in two forms that may coexist: a graph of points joined by lines (edited by
// hand) and match segments with the sets of horizontal and vertical marking positions (made by
// the generators, needed by automatic mapping).
//
//   auto pitch = std::make_shared<visual::Pitch>();
//   if (visual::Pitch::loadFrom(*pitch, workspace, ref)) view.setPitch(pitch);

#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/optional.h"
#include "util/types.h"
#include "visual/pitch/flat_set.h"
#include "visual/pitch/match_segment.h"
#include "visual/pitch/pitch_ref.h"

class Renderer;
class Texture;

namespace ojson {
class Object;
}

namespace visual {

class PitchStore;
struct PitchLine;

enum class GroundType : u32 { none = 0, grass = 1, parquet = 2, wood = 3, ice = 4 };
enum class OutlineGenerationMode : u32 { fromMatchSegments = 0, automatic = 1 };

// "grass", "parquet", "wood", "ice"; empty for none and for values outside the table.
std::string_view groundTypeName(GroundType type);
// Exact, case-sensitive; any other text is none.
GroundType groundTypeFromName(std::string_view name);
// The colour of a ground type without an explicit one.
Vec3f defaultGroundColor(GroundType type);

struct PitchPoint {
    GenericVec::Vec2<float> position;
    // The lines that end at this point.
    std::vector<Shared<PitchLine>> lines;
    bool snapToLines = false;
    bool snapToIntersections = false;

    // Removes each of the point's lines from the list of its other end, last first, and empties
    // its own list. The pitch's outline picture is not touched.
    void disconnectAll();
};

// A line is held by the lists of both its ends and lives as long as one of them holds it.
struct PitchLine {
    Weak<PitchPoint> a;
    Weak<PitchPoint> b;
};

class Pitch {
public:
    // The pitch's own reference, set by loading.
    PitchRef ref;
    // May be a localisation key such as "PITCH_NAME.FOOTBALL".
    std::string name;
    // File names under "pitches/" of the outline and ground pictures; empty = none. (The ground
    // picture's name is not called `groundTexture`: that is the picture's accessor.)
    std::string outlineTexture;
    std::string groundTextureName;
    bool supportsAutoMapping = false;
    bool isSymmetrical = false;
    FlatSet<float> hlines;
    FlatSet<float> vlines;
    std::vector<MatchSegmentJSON> matchSegments;
    FlatSet<float> hgrid = defaultGrid();
    FlatSet<float> vgrid = defaultGrid();
    // Sport family ("football", "futsal", "hockey", "handball", "rugby", "volleyball",
    // "basketball"); empty counts as other.
    std::string formation;

    Pitch();
    ~Pitch();
    Pitch(const Pitch&) = delete;
    Pitch& operator=(const Pitch&) = delete;

    // 0, 0.1666, 0.3333, 0.5, 0.6666, 0.8333, 1 (decimal values, not sixths).
    static FlatSet<float> defaultGrid();

    float width() const { return width_; }
    float height() const { return height_; }
    float aspectRatio() const { return width_ / height_; }
    // Limited to 1..2000 metres.
    void setWidth(float metres);
    void setHeight(float metres);
    // Both as given, for the readers and the generators.
    void setSizeUnclamped(float width, float height);

    GroundType groundType() const { return groundType_; }
    void setGroundType(GroundType type) { groundType_ = type; }
    // The explicit colour when set, else the ground type's.
    Vec3f groundColor() const;
    void setGroundColor(Vec3f rgb) { groundColor_ = rgb; }
    bool hasGroundColor() const { return groundColor_.has_value(); }

    OutlineGenerationMode outlineGenerationMode() const { return outlineMode_; }
    // Drops the outline picture so that the next request remakes it.
    void setOutlineGenerationMode(OutlineGenerationMode mode);

    // ---- the marking graph ----
    std::vector<Shared<PitchPoint>>& points() { return points_; }
    const std::vector<Shared<PitchPoint>>& points() const { return points_; }
    // The first point nearer than 0.01 to p, or null.
    Shared<PitchPoint> pointAt(GenericVec::Vec2<float> p) const;
    Shared<PitchPoint> addPoint(float x, float y, bool snapToLines, bool snapToIntersections);
    Shared<PitchPoint> addPoint(float x, float y, bool snapToLines);
    Shared<PitchPoint> addPoint(float x, float y);
    Shared<PitchLine> findLine(const PitchPoint& a, const PitchPoint& b) const;
    // Null for a == b; the existing line when one joins them; else a new line in a's list, then
    // b's. A new line drops the outline picture.
    Shared<PitchLine> addLine(const Shared<PitchPoint>& a, const Shared<PitchPoint>& b);
    bool removeLine(PitchPoint& a, PitchPoint& b);
    // Removes every line ending at p, then p.
    void removePoint(const Shared<PitchPoint>& p);
    bool hasLines() const;

    // ---- match segments ----
    void addVerticalSegment(float x, float y0, float y1);
    void addHorizontalSegment(float y, float x0, float x1);

    // ---- JSON (pitch_json.cpp) ----
    static void toJson(const Pitch& pitch, ojson::Object& object, bool withTypeAndVersion);
    // False when the object has no "points" array; faults raise (see pitch_json.cpp).
    static bool fromJson(Pitch& pitch, const ojson::Object& object, bool checkTypeAndVersion);

    // ---- loading (pitch_load.cpp) ----
    // Fills the pitch from the resource file or the workspace row of the reference. False for a
    // missing file or row, text that is not a JSON object, or a document without "points"; the
    // reader's exceptions reach the caller.
    static bool loadFrom(Pitch& pitch, PitchStore* workspace, const PitchRef& reference);

    // ---- pictures (pitch_texture.cpp); main thread with the renderer's context ----
    // The outline picture: loaded from `outlineTexture`, else drawn from the lines and segments
    // when there are lines or the mode is fromMatchSegments; may be null or empty.
    Shared<Texture> texture(Renderer& renderer);
    // The ground picture of `groundTextureName`; null when the pitch names none.
    Shared<Texture> groundTexture(Renderer& renderer);
    // Draws the picture of the markings now, white on transparent, 1024 pixels high.
    Shared<Texture> generateOutlineTexture(Renderer& renderer);
    // Draws the lines (each once) and then the match segments; p is drawn at p * scale + offset.
    void drawLines(Renderer& renderer, GenericVec::Vec2<float> offset, GenericVec::Vec2<float> scale, Vec4f color,
                   float width) const;
    // The size in pixels of the generated outline picture.
    GenericVec::Vec2<u32> outlineImageSize() const;

private:
    void dropOutlineTexture();

    GroundType groundType_ = GroundType::none;
    std::optional<Vec3f> groundColor_;
    OutlineGenerationMode outlineMode_ = OutlineGenerationMode::automatic;
    std::vector<Shared<PitchPoint>> points_;
    Shared<Texture> outlineCache_;
    Shared<Texture> groundCache_;
    float width_ = 105.0f;
    float height_ = 68.0f;
};

}  // namespace visual
