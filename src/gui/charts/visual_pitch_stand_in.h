#pragma once
// Stand-in for the pitch definition of the 3-D models and visual objects subsystem, with only
// what the chart views read of it: the size in metres, the ground colour, the default zone
// dividers ("hgrid" and "vgrid") and a picture of the pitch markings. The real definition
// (loaded from the pitch files, with its own pictures) replaces this file.

#include <optional>
#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

class Renderer;
class Texture;

namespace visual {

enum class GroundType : u8 { Default = 0, Grass = 1, Parquet = 2, Wood = 3, Ice = 4 };

class Pitch {
public:
    // A football pitch of 105 × 68 metres on grass.
    Pitch();
    Pitch(float width, float height, GroundType ground);
    ~Pitch();

    float width() const { return width_; }
    float height() const { return height_; }
    float aspectRatio() const { return height_ > 0.0f ? width_ / height_ : 1.0f; }

    // The explicit ground colour when one is set, else the ground type's.
    Vec3f groundTextureParams() const;
    void setGroundColor(std::optional<Vec3f> color) { groundColor_ = color; }

    // Row dividers ("hgrid", fractions of the height) and column dividers ("vgrid", fractions of
    // the width).
    const std::vector<float>& hgrid() const { return hgrid_; }
    const std::vector<float>& vgrid() const { return vgrid_; }
    void setGrids(std::vector<float> rows, std::vector<float> columns);

    // The markings drawn white on a transparent ground, made on first use.
    Shared<Texture> texture(Renderer& renderer);

    // Shown name, and where the pitch came from (a built-in pitch file or a row of the
    // workspace's pitches table), which a document keeps as its reference to the pitch.
    std::string name;
    std::string fileName;
    std::optional<i64> storeId;

private:
    float width_;
    float height_;
    GroundType ground_;
    std::optional<Vec3f> groundColor_;
    std::vector<float> hgrid_;
    std::vector<float> vgrid_;
    Shared<Texture> texture_;
};

// The markings of a pitch of that size as RGBA pixels, `pixelsPerMetre` fine.
std::vector<u8> drawPitchMarkings(float width, float height, float pixelsPerMetre, u32& outWidth, u32& outHeight);

}  // namespace visual
