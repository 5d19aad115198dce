#include "cards/location/location_editor.h"

#include <algorithm>

#include "gui/layout/xml_layout.h"
#include "gui/root.h"
#include "gui/widgets/button.h"
#include "gui/widgets/flow.h"
#include "program/settings.h"
#include "util/error.h"

namespace location_editor {

GenericVec::Vec2<float> pitchViewSize(GenericVec::Vec2<float> available, float aspect, bool horizontal) {
    // The constants leave room for the mode buttons beside and the shape buttons below.
    if (horizontal) {
        const float s = std::max(160.0f, std::min(available.y * aspect - 48.0f, available.x - 42.0f));
        return {s, s / aspect};
    }
    const float s = std::max(160.0f, std::min(available.y / aspect - 48.0f, available.x - 42.0f));
    return {s, s * aspect};
}

float goalViewSide(GenericVec::Vec2<float> available) {
    return std::max(160.0f, std::min(available.y - 90.0f, available.x - 16.0f));
}

}  // namespace location_editor

LocationEditor::LocationEditor(Params params) : settings_(params.settings) {
    if (!settings_) throwRuntimeError("The location editor needs the program's settings");
    const Shared<gui::Widget> parent = params.parent->shared_from_this();
    gui::XmlLayout layout = gui::loadLayout(*parent, location_editor::EditorLayout);
    pitch_ = std::move(params.pitch);
    location_ = std::move(params.location);
    onChange_ = std::move(params.onChange);

    const Shared<gui::Flow> viewParent = layout.get<gui::Flow>("location_view_parent");
    const Shared<gui::Button> pitchButton = layout.get<gui::Button>("but_pitch_view");
    const Shared<gui::Button> goalButton = layout.get<gui::Button>("but_goal_view");
    const Shared<gui::Button> rotateButton = layout.get<gui::Button>("but_rotate");
    const Shared<gui::Button> flipButton = layout.get<gui::Button>("but_flip_side");
    flipButton->setAccent(settings_->locationFlipSide);

    viewParent_ = viewParent;
    pitchButton_ = pitchButton;
    goalButton_ = goalButton;
    rotateButton_ = rotateButton;
    flipButton_ = flipButton;

    // The flags are read at click time: another editor of the program may have changed them.
    pitchButton->setOnClick(watchers_, [this] { showPitchViewByFlags(); });
    goalButton->setOnClick(watchers_, [this] {
        if (Shared<gui::Widget> view = viewParent_.lock()) showGoalView(view);
    });
    rotateButton->setOnClick(watchers_, [this] {
        settings_->location_editor_horizontal = !settings_->location_editor_horizontal;
        settings_->modified = true;
        showPitchViewByFlags();
    });
    flipButton->setOnClick(watchers_, [this] {
        // Looking from the other side is a choice for this session only: not a saved change.
        settings_->locationFlipSide = !settings_->locationFlipSide;
        if (Shared<gui::Button> button = flipButton_.lock()) button->setAccent(settings_->locationFlipSide);
        showPitchViewByFlags();
    });
    showPitchView(viewParent, settings_->location_editor_horizontal, settings_->locationFlipSide);
}

LocationEditor::~LocationEditor() = default;

void LocationEditor::showPitchViewByFlags() {
    if (Shared<gui::Widget> view = viewParent_.lock())
        showPitchView(view, settings_->location_editor_horizontal, settings_->locationFlipSide);
}

void LocationEditor::setLocation(const Optional<tagging_data::Location>& location) {
    if (&location != &location_) location_ = location;
    if (Shared<gui::Widget> view = viewParent_.lock()) {
        view->invalidate();
        // The marker is drawn by a descendant that caches its picture apart from the parent.
        gui::invalidateDescendants(*view);
    }
}

void LocationEditor::notifyChanged() {
    if (onChange_) onChange_(location_);
}

void LocationEditor::clearLocation() {
    location_.reset();
    notifyChanged();
    if (Shared<gui::Widget> view = viewParent_.lock()) gui::invalidateDescendants(*view);
}

void LocationEditor::setModeButtons(bool pitchView) {
    if (Shared<gui::Button> button = pitchButton_.lock()) button->setAccent(pitchView);
    if (Shared<gui::Button> button = goalButton_.lock()) button->setAccent(!pitchView);
    if (Shared<gui::Button> button = rotateButton_.lock()) button->setEnabled(pitchView);
    if (Shared<gui::Button> button = flipButton_.lock()) button->setEnabled(pitchView);
}

tagging_data::PitchLocation& LocationEditor::ensurePitchPart() {
    // A new location holds only the part being edited; an existing one keeps its other part.
    if (!location_) location_.emplace();
    if (!location_->pitchView) location_->pitchView.emplace();
    return *location_->pitchView;
}

tagging_data::GoalLocation& LocationEditor::ensureGoalPart() {
    if (!location_) location_.emplace();
    if (!location_->goalView) location_->goalView.emplace();
    return *location_->goalView;
}

void LocationEditor::addClearButton(WatcherMaster& watchers, gui::Widget& parent, Func<void()> click) {
    const Shared<gui::Widget> owner = parent.shared_from_this();
    const Shared<gui::Button> button = gui::makeChild<gui::Button>(*owner);
    button->setDimensions({32.0f, 32.0f});
    if (gui::Root* root = parent.root.get()) button->setBackgroundColor(root->getColor("red_semitransparent"));
    button->setIcon("icons/x.webp", 0.5f);
    button->setTooltipText("REMOVE");
    button->setOnClick(watchers, std::move(click));
}
