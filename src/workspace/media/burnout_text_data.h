#pragma once
// The burned-in text of a video: a main line, an optional bottom line and an optional icon on a
// coloured band at the top or the bottom of the frame. Media, montage strips and players keep
// one; the workspace keeps named presets of it ("default" gives untouched texts their look).

#include <array>
#include <string>
#include <string_view>

#include "program/file_reference_core.h"
#include "util/types.h"

class Workspace;

namespace ojson {
class Object;
}

class BurnoutTextData {
public:
    // Horizontal placement as the flow alignments: 0 left, 1 center, 2 right; vertical 0 top,
    // 1 center, 2 bottom.
    enum class AlignHoriz : i32 { left = 0, center = 1, right = 2 };
    enum class AlignVert : i32 { top = 0, center = 1, bottom = 2 };

    static constexpr float DefaultTextSize = 0.0225f;

    BurnoutTextData() = default;

    // Text, colours, placement and size go back to their defaults; font, icon and loaded stay.
    void reset();

    // Writes the record's keys ("text" only with includeText).
    void toJson(ojson::Object& out, bool includeText) const;
    // Reads the record's keys over the defaults; font and icon change only where keys are
    // present. Always true.
    bool fromJson(const ojson::Object& in);

    // Stores the record as the workspace's burn-out preset `presetName`, replacing one of that
    // name. Database errors propagate.
    void saveState(Workspace& workspace, std::string_view presetName, bool includeText) const;
    // Loads the preset of that name; false (record unchanged) when there is none.
    bool loadState(Workspace& workspace, std::string_view presetName);

    bool loaded = false;
    // UTF-8; the part before the first line break is the main line, the rest the bottom line.
    std::string text;
    std::array<float, 3> text_color{1.0f, 1.0f, 1.0f};
    std::array<float, 3> bottom_text_color{1.0f, 1.0f, 1.0f};
    std::array<float, 4> background_color{0.0f, 0.0f, 0.0f, 0.5f};
    // Empty: the main line in "thick", the bottom line in "regular".
    std::string font_name;
    AlignHoriz align_horiz = AlignHoriz::left;
    AlignVert align_vert = AlignVert::bottom;
    // Point size as a fraction of the target's height in pixels.
    float text_size = DefaultTextSize;
    // The icon's absolute and workspace-relative paths; the picture is loaded by the drawing.
    FileReferenceCore icon;
};

// The record of a burned-in text made from a plain text: the workspace's "default" preset with
// that text, or the defaults when there is none or it cannot be read (logged).
BurnoutTextData burnoutFromText(Workspace& workspace, std::string_view text);
