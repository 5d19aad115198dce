#pragma once
// The layout contracts of the location editor and its two views, for the layout tests.

namespace gui {
class LayoutContracts;
struct LayoutContract;
}  // namespace gui

namespace location_editor {

gui::LayoutContract editorLayoutContract();
gui::LayoutContract pitchViewLayoutContract();
gui::LayoutContract goalViewLayoutContract();

void registerLocationLayoutContracts(gui::LayoutContracts& contracts);

}  // namespace location_editor
