#include "cards/media_import/media_import_gui.h"

#include "gui/widgets/loading_handler.h"
#include "util/co/coro.h"
#include "workspace/media/file.h"

namespace media_util {

co::Task<bool> createNewMediaFileFromPathGui(gui::Widget& widget, CreateNewMediaFileFromPathParams params) {
    AsyncResult<Shared<media::File>> result = co_await createNewMediaFileFromPath2(std::move(params));
    if (result.ok()) co_return true;
    gui::notifyOnError(widget, result.errorText());
    co_return false;
}

}  // namespace media_util
