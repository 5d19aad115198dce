#include "util/sdl/message_box.h"

#include <SDL.h>

#include <string>

#include "util/error.h"

namespace sdl {

void useErrorMessageBox() {
    setErrorMessageBox([](const std::string& text) { SDL_ShowSimpleMessageBox(0, "Error", text.c_str(), nullptr); });
}

}  // namespace sdl
