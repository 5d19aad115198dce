#include "util/dialogs/dialog_host.h"
#include "util/sdl/window.h"

FullscreenControl FullscreenControl::of(Window& window) {
    return {[&window] { return window.isFullscreen(); }, [&window](bool on) { window.setFullscreen(on); }};
}
