#pragma once
// What the program reads from and writes into a container besides the pictures: the rotation of a
// video stream (from its display matrix) and the "comment" by which it marks the media it renders.

#include <string>
#include <string_view>

#include "util/optional.h"

struct AVStream;
struct AVFormatContext;

namespace ffmpeg {

// Rotation codes: 0 none (or a rotation not handled, -90 degrees included), 1 a quarter turn of
// 90 degrees, 2 a half turn.
inline constexpr int RotationNone = 0;
inline constexpr int RotationQuarter = 1;
inline constexpr int RotationHalf = 2;

// The rotation code of the stream's first display matrix of 90, 180 or -180 degrees; 0 for a
// null stream, one without codec parameters, or one without such a matrix.
int rotationFromDisplayMatrix(const AVStream* stream);
// The code of a display matrix angle in degrees, rounded to the nearest integer (halves away
// from zero); empty when the angle does not decide (0, -90, 45, ...).
Optional<int> rotationFromAngle(double degrees);
// Only the quarter turn exchanges width and height.
inline bool rotationSwapsAxes(int code) { return code == RotationQuarter; }
// "90", "180" or "normal".
std::string_view rotationName(int code);

// "Rendered via Orvanta {major}.{minor}.{patch}".
std::string renderedCommentText();
// Stores renderedCommentText() as the context's "comment", replacing an existing one. Called
// just before the header is written.
void setRenderedComment(AVFormatContext* context);
// The context's "comment" (key matched in any letter case); empty for a null context or none.
Optional<std::string> readComment(const AVFormatContext* context);

}  // namespace ffmpeg
