#pragma once
// The import of a file as a media for code that runs under a widget: failures become an error
// notification on that widget.

#include "util/co/task.h"
#include "workspace/media_util.h"

namespace gui {
class Widget;
}

namespace media_util {

// createNewMediaFileFromPath2, asking nothing: true when the media was created and saved; false
// after an error notification on the widget reading "{translated ERROR}: {error}" (a refused
// duplicate included, after its onAlreadyExists).
co::Task<bool> createNewMediaFileFromPathGui(gui::Widget& widget, CreateNewMediaFileFromPathParams params);

}  // namespace media_util
