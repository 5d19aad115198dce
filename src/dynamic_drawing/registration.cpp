#include "dynamic_drawing/registration.h"

#include "dynamic_drawing/document/drawing_document.h"
#include "dynamic_drawing/document/shadow_manager.h"
#include "dynamic_drawing/objects/object_factory.h"
#include "gui/layout/layout_contract.h"
#include "workspace/workspace.h"

namespace dynamic_drawing {

void registerLibrary(PlayerHostLookup hostOf) {
    registerObjectKinds();
    media::setDrawingDocumentFactory(
        [hostOf = std::move(hostOf)](Workspace& workspace,
                                     MediaID mediaId) mutable -> uniqptr<media::DrawingDocumentBase> {
            auto document = std::make_unique<DrawingDocument>(&workspace, mediaId);
            if (PlayerHost* host = hostOf ? hostOf(workspace) : nullptr) document->attachObjectStrips(*host);
            return document;
        });
}

void registerLibrary() { registerLibrary(PlayerHostLookup{}); }

void registerLayoutContracts(gui::LayoutContracts& contracts) { contracts.add(shadowManagerLayoutContract()); }

}  // namespace dynamic_drawing
