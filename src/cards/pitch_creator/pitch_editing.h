#pragma once
// The point and line editing of the pitch creator, apart from its widgets: adding points,
// picking one up and moving it with snapping to the other points, dropping and removing it,
// toggling lines between two points, and what is drawn over the pitch meanwhile (the pitch's
// lines, the rubber band of line mode, snap guides and the measured distances from the held
// point to every other one).
//
// Positions handed in are the mouse's, in fractions of the pitch's width and height (not
// clamped); the card converts from the screen. Holding a point and line mode exclude each other.

#include <optional>
#include <string>
#include <vector>

#include "util/math/generic_vec.h"
#include "util/types.h"

struct Settings;

namespace gui {
class ChartCanvas;
}

namespace visual {
class Pitch;
struct PitchPoint;
}  // namespace visual

namespace pitch_creator {

// A point follows a neighbour's x (y) closer than this, in fractions of the pitch's size.
inline constexpr float SnapThreshold = 0.02f;

// The rounding of the distance labels: 1/p metres (or feet) by the pitch's larger side.
float labelPrecision(float width, float height);

// Where the pitch lies on the screen.
struct PitchScreenRect {
    Vec2f topLeft;
    Vec2f size;
    Vec2f toScreen(GenericVec::Vec2<float> fraction) const {
        return {topLeft.x + fraction.x * size.x, topLeft.y + fraction.y * size.y};
    }
};

class PitchEditing {
public:
    explicit PitchEditing(Shared<visual::Pitch> pitch);
    ~PitchEditing();

    // Ends the editing and edits another pitch from now on.
    void setPitch(Shared<visual::Pitch> pitch);
    const Shared<visual::Pitch>& pitch() const { return pitch_; }

    // Drops the held point (making it follow nothing) and leaves line mode, then appends a point
    // at the mouse, held.
    Shared<visual::PitchPoint> addPoint(Vec2f mouse);
    // Moves the held point under the mouse (clamped to the pitch), snapping each axis to the
    // nearest other point closer than SnapThreshold. True when the point moved.
    bool followMouse(Vec2f mouse);
    // Releases the held point where it is, joining it again to the points it was joined to
    // when it was picked up. False (nothing changes) when none is held.
    bool dropHeldPoint();
    // The held point leaves the pitch with every line touching it.
    void removeHeldPoint();
    // A left click on a point's marker: in line mode the first or second end of a line to toggle;
    // otherwise it drops a held point, or picks the clicked one up with its lines.
    void clickPoint(const Shared<visual::PitchPoint>& point, Vec2f mouse);
    // A right click on a marker only drops a held point.
    void rightClickPoint() { dropHeldPoint(); }

    // Entering drops the held point; both clear the chosen ends.
    void enterLineMode();
    void leaveLineMode();
    // Drops the held point and leaves line mode.
    void endEditing();

    const Shared<visual::PitchPoint>& heldPoint() const { return held_; }
    bool isHolding() const { return held_ != nullptr; }
    bool isLineMode() const { return lineMode_; }
    const Shared<visual::PitchPoint>& firstLineEnd() const { return firstEnd_; }
    // The guides of the last move; empty when that axis did not snap.
    std::optional<float> snapX() const { return snapX_; }
    std::optional<float> snapY() const { return snapY_; }

    // The pitch's lines, the rubber band from the first chosen end to the mouse (screen
    // position) and, around a held point, the snap guides and the distance to every other point
    // labelled in the settings' unit at labelPoints.
    void drawOverlay(gui::ChartCanvas& canvas, const PitchScreenRect& rect, Vec2f mouseOnScreen,
                     const Settings& settings, float labelPoints) const;

private:
    Shared<visual::Pitch> pitch_;
    Shared<visual::PitchPoint> held_;
    // The points the held point was joined to when it was picked up.
    std::vector<Weak<visual::PitchPoint>> partners_;
    std::optional<float> snapX_;
    std::optional<float> snapY_;
    bool lineMode_ = false;
    Shared<visual::PitchPoint> firstEnd_;
};

}  // namespace pitch_creator
