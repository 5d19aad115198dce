#include "dynamic_drawing/registration.h"

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object_factory.h"
#include "gui/layout/layout_contract.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

void registerLibrary() {
    registerObjectKinds();
    media::setDrawingDocumentFactory([](Workspace& workspace, MediaID mediaId) -> uniqptr<media::DrawingDocumentBase> {
        return std::make_unique<DrawingDocument>(&workspace, mediaId);
    });
}

void registerLayoutContracts(gui::LayoutContracts& contracts) { contracts.add(shadowManagerLayoutContract()); }

}  // namespace dynamic_drawing
