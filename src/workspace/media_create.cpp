#include "workspace/media/media_kinds.h"
#include "workspace/media_rows.h"
#include "workspace/media_save.h"
#include "workspace/workspace.h"

namespace workspace {

namespace {

template <class Kind, class... Args>
Shared<Kind> createMedia(Workspace& workspace, media::Type rowType, const Optional<MediaUuid>& uuid, Args&&... args) {
    const MediaID id = mediaCreateRow(workspace, rowType);
    auto object = std::make_shared<Kind>(workspace, id, std::forward<Args>(args)...);
    mediaRegisterNew(workspace, object, uuid);
    return object;
}

}  // namespace

Shared<media::File> createFileMedia(Workspace& workspace, const Optional<MediaUuid>& uuid, bool createdForWriting) {
    return createMedia<media::File>(workspace, media::Type::file, uuid, createdForWriting);
}

Shared<media::Cut> createCutMedia(Workspace& workspace, const Optional<MediaUuid>& uuid) {
    return createMedia<media::Cut>(workspace, media::Type::cut, uuid);
}

Shared<media::DynamicDrawing> createDynamicDrawingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid,
                                                        const Shared<media::Media>& source) {
    const MediaID id = mediaCreateRow(workspace, media::Type::dynamic_drawing);
    auto drawing = std::make_shared<media::DynamicDrawing>(workspace, id, source);
    if (source && source->burnout()) drawing->setBurnout(source->burnout());
    mediaRegisterNew(workspace, drawing, uuid);
    return drawing;
}

Shared<media::PlayerLayout> createPlayerLayoutMedia(Workspace& workspace, const Optional<MediaUuid>& uuid) {
    return createMedia<media::PlayerLayout>(workspace, media::Type::player_layout, uuid, false);
}

Shared<media::Assembling> createAssemblingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid) {
    return createMedia<media::Assembling>(workspace, media::Type::assembling, uuid);
}

Shared<media::StaticDrawing> createStaticDrawingMedia(Workspace& workspace, const Optional<MediaUuid>& uuid) {
    return createMedia<media::StaticDrawing>(workspace, media::Type::static_drawing, uuid);
}

Shared<media::PlayerLayout> createTacticalBoardMedia(Workspace& workspace, const Optional<MediaUuid>& uuid) {
    return createMedia<media::PlayerLayout>(workspace, media::Type::tactical_board, uuid, true);
}

}  // namespace workspace
