#include "workspace/workspace_cleanup.h"

#include "util/co/coro.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/host.h"
#include "workspace/media/media.h"
#include "workspace/media_save.h"
#include "workspace/stand_ins/zemlink.h"
#include "workspace/workspace.h"

co::Task<void> WorkspaceHolder::safeCleanup(WatcherMaster& scope) { co_await workspace::cleanup(*workspace_, scope); }

namespace workspace {

co::Task<void> cleanup(Workspace& workspace, WatcherMaster& scope) {
    if (const Shared<zemlink::server::Server>& server = workspace.zemlinkServer()) server->stop();
    std::vector<Shared<zemlink::client::Client>> clients = std::move(workspace.zemlinkClients());
    workspace.zemlinkClients().clear();
    for (const Shared<zemlink::client::Client>& client : clients) client->shutdown();
    if (Optional<std::string> overlayStyle = workspace.host().takeChangedOverlayLabelStyle()) {
        try {
            ojson::ValuePtr style = ojson::parse(*overlayStyle);
            if (const ojson::Object* object = style ? style->asObject() : nullptr)
                workspace.objectStateSave(ObjectStateType::overlayState, "text", "", *object);
        } catch (const std::exception& error) {
            // Closing goes on: a style that cannot be read or stored is only lost.
            log::write(log::Error, "Cannot save the overlay label style: {}", error.what());
        }
    }
    co_await cleanupSaveAllMedias(workspace, scope);
    log::write(log::Debug, "Workspace cleanup finished");
    clients.clear();
}

co::Task<void> cleanupSaveAllMedias(Workspace& workspace, WatcherMaster& scope) {
    std::vector<LoadedMedia>& cache = workspace.loadedMedias();
    log::write(log::Debug, "Saving all {} medias", cache.size());
    // The references taken here also keep the tick from releasing an entry during a save.
    std::vector<Shared<media::Media>> medias;
    for (const LoadedMedia& entry : cache) medias.push_back(entry.media);
    for (const Shared<media::Media>& media : medias) {
        AsyncResult<> saved = co_await mediaSave(workspace, scope, media, media::FillJSONParams{});
        if (!saved) log::write(log::Error, "{}", saved.errorText());
    }
    cache.clear();
    log::write(log::Debug, "Medias saved");
}

}  // namespace workspace
