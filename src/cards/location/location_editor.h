#pragma once
// LocationEditor: where a tagged event happened, edited on a picture of the tagging's pitch (a
// point, or a movement dragged from it, with one of seven marker shapes; the view turned by a
// quarter turn or looking from the other side) or on a picture of the goal (where a shot arrived,
// and whether it was defended). It edits one location and hands the whole of it to its owner after
// every user edit; it never writes a tagging itself. The owner keeps it (the tagging editor's
// location panel, the tag-and-describe window) and clears the parent's children when it drops it.
//
// Both view flags live in the program's settings record, so every editor of the program shares
// them: the orientation is saved with the settings, the side only while the program runs.

#include "util/co/watcher.h"
#include "util/optional.h"
#include "util/types.h"
#include "workspace/tagging_document/tagging_types.h"

struct Settings;

namespace gui {
class Button;
class ControllerXY;
class Widget;
}  // namespace gui

namespace visual {
class Pitch;
}

namespace location_editor {

// The archive paths of the editor's layouts.
inline constexpr const char* EditorLayout = "layouts/category/tagging/location_editor.xml";
inline constexpr const char* PitchViewLayout = "layouts/category/tagging/location_pitch_view.xml";
inline constexpr const char* GoalViewLayout = "layouts/category/tagging/location_goal_view.xml";

// The marker shapes in the order the pitch view offers them.
inline constexpr tagging_data::LocationIcon ShapeOrder[] = {
    tagging_data::LocationIcon::circle_outline, tagging_data::LocationIcon::arrow,
    tagging_data::LocationIcon::arrow_thin,     tagging_data::LocationIcon::circle_filled,
    tagging_data::LocationIcon::hexagon,        tagging_data::LocationIcon::pentagon,
    tagging_data::LocationIcon::square};

// A drag shorter than this (pitch frame units) from the point makes no movement.
inline constexpr float MovementThreshold = 0.02f;

// The pitch view's picture size for the available inner size (w, h) of its nearest sized
// ancestor and the pitch's aspect ratio A.
GenericVec::Vec2<float> pitchViewSize(GenericVec::Vec2<float> available, float aspect, bool horizontal);
// The goal view's square side for the same.
float goalViewSide(GenericVec::Vec2<float> available);

}  // namespace location_editor

class LocationEditor {
public:
    using OnChange = Func<void(const Optional<tagging_data::Location>&)>;

    struct Params {
        // The program's settings record (the orientation, the side and the changed flag); the
        // editor is built below the program, so it gets the record rather than the program.
        Settings* settings = nullptr;
        // Receives the editor's layout; must be owned by a shared pointer.
        gui::Widget* parent = nullptr;
        Shared<visual::Pitch> pitch;
        Optional<tagging_data::Location> location;
        OnChange onChange;
    };

    // Raises "Cannot fetch element {}" for a layout that lacks one of the editor's widgets, and
    // std::bad_weak_ptr for a parent that no shared pointer owns. Starts on the pitch view.
    explicit LocationEditor(Params params);
    ~LocationEditor();
    LocationEditor(const LocationEditor&) = delete;
    LocationEditor& operator=(const LocationEditor&) = delete;

    // Replaces the edited location without telling the owner; the open view draws it at once,
    // its other controls (defended box, shape highlight) stay as they are.
    void setLocation(const Optional<tagging_data::Location>& location);
    const Optional<tagging_data::Location>& location() const { return location_; }

    // Each empties the view parent first; raise "Cannot fetch element {}" for a broken layout.
    void showPitchView(const Shared<gui::Widget>& viewParent, bool horizontal, bool flipped);
    void showGoalView(const Shared<gui::Widget>& viewParent);
    // The red clear button shared by both views, appended to the parent.
    void addClearButton(WatcherMaster& watchers, gui::Widget& parent, Func<void()> click);

private:
    struct PitchViewState;

    void notifyChanged();
    void clearLocation();
    void setModeButtons(bool pitchView);
    tagging_data::PitchLocation& ensurePitchPart();
    tagging_data::GoalLocation& ensureGoalPart();
    void addIconButton(gui::Widget& flow, tagging_data::LocationIcon icon, const Shared<PitchViewState>& view);
    void showPitchViewByFlags();

    Settings* settings_ = nullptr;
    Weak<gui::Widget> viewParent_;
    Weak<gui::Button> pitchButton_;
    Weak<gui::Button> rotateButton_;
    Weak<gui::Button> flipButton_;
    Weak<gui::Button> goalButton_;
    Shared<visual::Pitch> pitch_;
    OnChange onChange_;
    Optional<tagging_data::Location> location_;
    // Declared last, destroyed first: every click, draw and change callable the editor installed
    // stops here.
    WatcherMaster watchers_;
};
