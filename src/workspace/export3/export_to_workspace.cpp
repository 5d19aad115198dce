#include "workspace/export3/export_to_workspace.h"

#include "util/json/json.h"
#include "workspace/export3/export_builder.h"
#include "workspace/export3/export_file.h"
#include "workspace/export3/export_reader.h"
#include "workspace/export3/import.h"

namespace exporter3 {

Expected<bool> exportToWorkspace(WorkspaceExportRequest request) {
    ExportRequest exportRequest;
    exportRequest.workspace = request.source;
    exportRequest.ids = std::move(request.ids);
    ojson::Object document;
    if (auto built = buildDocument(exportRequest, document); !built) return std::unexpected(built.error());

    // Through the text form, so the target sees exactly what a file would give it.
    const std::string text = encodeText(document, false);
    auto read = readDocument(reinterpret_cast<const u8*>(text.data()), static_cast<u32>(text.size()));
    if (!read) return std::unexpected(read.error());

    ImportRequest importRequest;
    importRequest.selection = &*read;
    for (const Uuid& uuid : read->uuids)
        if (const EntityData* record = read->findRecord(uuid))
            if (Optional<EntityUuid> typed = record->entityUuid()) importRequest.chosen.push_back(*typed);
    importRequest.workspace = request.target;
    importRequest.overwrite = request.overwrite;
    return importDocument(importRequest);
}

}  // namespace exporter3
