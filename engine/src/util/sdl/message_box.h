#pragma once
// The modal error box of showErrorMessage, drawn by SDL.

namespace sdl {

// Makes showErrorMessage open SDL's simple message box (where no presenter replaces it).
void useErrorMessageBox();

}  // namespace sdl
