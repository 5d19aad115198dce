#pragma once
// A headless root with fonts and the location editor's layouts, a panel of a given size to hold
// an editor, and lookups of the widgets the editor builds.

#include <memory>
#include <string>
#include <vector>

#include "cards/location/location_editor.h"
#include "visual/pitch/football_pitch.h"
#include "visual/pitch/pitch.h"
#include "gui/menus/menu_test_support.h"
#include "gui/widgets/button.h"
#include "program/settings.h"
#include "support/file_text.h"
#include "support/test_paths.h"

namespace location_test {

// Every widget of class T below the widget, in tree order.
template <class T>
void collect(const gui::Widget& widget, std::vector<Shared<T>>& out) {
    for (const Shared<gui::Widget>& child : widget.children) {
        if (Shared<T> typed = std::dynamic_pointer_cast<T>(child)) out.push_back(typed);
        collect(*child, out);
    }
}
template <class T>
std::vector<Shared<T>> findAll(const gui::Widget& widget) {
    std::vector<Shared<T>> out;
    collect(widget, out);
    return out;
}

class EditorFixture : public gui_test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        for (const char* path :
             {location_editor::EditorLayout, location_editor::PitchViewLayout, location_editor::GoalViewLayout})
            resources[path] = test_files::readText(std::string(test_paths::sourceDir()) + "/resources/" + path);
        panel = add(*root, {0.0f, 0.0f}, {300.0f, 200.0f});
    }

    // A pitch of aspect ratio 1.5.
    Shared<visual::Pitch> pitch = visual::makeFootballPitch(false, {102.0f, 68.0f});

    uniqptr<LocationEditor> makeEditor(gui::Widget& parent, Optional<tagging_data::Location> location = {}) {
        LocationEditor::Params params;
        params.settings = &settings;
        params.parent = &parent;
        params.pitch = pitch;
        params.location = std::move(location);
        params.onChange = [this](const Optional<tagging_data::Location>& changed) { changes.push_back(changed); };
        auto editor = std::make_unique<LocationEditor>(std::move(params));
        settle();
        return editor;
    }

    // The mode buttons come first in the tree: pitch view, goal view, rotate, flip side.
    Shared<gui::Button> modeButton(const gui::Widget& parent, int index) {
        return findAll<gui::Button>(parent).at(static_cast<std::size_t>(index));
    }
    void clickButton(gui::Button& button) {
        button.click();
        runPosted();
        settle();
    }

    Settings settings;
    Shared<gui_test::TestWidget> panel;
    std::vector<Optional<tagging_data::Location>> changes;
};

}  // namespace location_test
