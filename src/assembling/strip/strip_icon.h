#pragma once
// assembling::stripIcon: the colour and small icon by which the montage shows the material a
// strip carries. Only media strips get one; text, colour and timer strips are white without icon.
// The media strip describes its material (StripMaterial); the table picks the row.

#include <optional>
#include <string_view>

#include "util/math/generic_vec.h"
#include "util/types.h"
#include "workspace/media/media_type.h"

class PlayerHost;
class Texture;

namespace assembling {

class Strip;

struct StripIcon {
    Vec3f color{1.0f, 1.0f, 1.0f};
    Shared<Texture> icon;
};

// What a media strip shows, as far as its icon is concerned.
struct StripMaterial {
    // None while the strip has no media yet.
    std::optional<media::Type> media_type;
    // Image files and static drawings.
    bool still_picture = false;
    // Of a file media; none while undetermined.
    std::optional<media::FileType> file_type;
    bool has_picture = true;
    // A dynamic drawing in single-frame mode.
    bool single_frame_drawing = false;
    std::optional<Vec3f> custom_color;
};

// The row of the table: the icon's path (empty for none) and its colour.
struct StripIconRow {
    std::string_view icon;
    Vec3f color{1.0f, 1.0f, 1.0f};
};
StripIconRow stripIconRow(const StripMaterial& material);

// White without icon for the kinds without media; a media strip's row with its icon loaded
// through the texture cache of the program's visual assets (empty when it does not load).
StripIcon stripIcon(const Strip& strip, PlayerHost& host, const std::optional<StripMaterial>& material);
// The same for the material the strip shows (a media strip's; none for the other kinds).
StripIcon stripIcon(const Strip& strip, PlayerHost& host);

class StripMedia;
// What the media strip shows: its media's kind, its still flag, the file's type, whether it has a
// picture, a drawing's single-frame mode and the strip's own colour.
StripMaterial materialOf(const StripMedia& strip);

}  // namespace assembling
