// The news window on the program: its GUI root, its event queue and its settings' service.
#include "app/program.h"
#include "app/services/news_window.h"
#include "gui/root.h"
#include "program/settings.h"

namespace news {

NewsSource programNewsSource(app::Program& program) {
    return {program.eventQueue(), newsBase(program.settings().update_server_host).value_or(std::string())};
}

void openWindow(app::Program& program, uniqptr<NewsWindow>& holder) {
    gui::Root* root = program.guiRoot();
    if (!root) return;
    openWindowOn(*root->getTopWidget(), programNewsSource(program), holder);
}

}  // namespace news
