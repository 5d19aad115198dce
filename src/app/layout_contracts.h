#pragma once
// The layout contracts of the program's screens (gui/layout/layout_contract.h): each declared beside
// its screen and gathered here, for the layout tests.

namespace gui {
class LayoutContracts;
struct LayoutContract;
}  // namespace gui

namespace app {

// Adds the contract of every screen of the program (the toolkit's own are added by
// gui::registerToolkitLayoutContracts).
void registerLayoutContracts(gui::LayoutContracts& contracts);

// The widgets the main window fetches from "layouts/main.xml" (program.cpp, program_categories.cpp,
// program_workspace.cpp; main_layout_contract.cpp).
gui::LayoutContract mainLayoutContract();

}  // namespace app
