#include "workspace/export3/export_builder.h"

#include <fmt/format.h>

#include "util/base64.h"
#include "util/json/json.h"
#include "util/log.h"
#include "workspace/export3/entity_source.h"
#include "workspace/export3/export_file.h"
#include "workspace/export3/uuid_from_id.h"

namespace exporter3 {

namespace {

struct WriteRecordJson {
    ojson::Object& out;
    template <class Record>
    db::JsonResult operator()(const Record& record) const {
        if constexpr (requires { record.toJSON(out); })
            return record.toJSON(out);
        else
            return makeError("UUID not set");  // a match never travels in a file
    }
};

long rowIdOf(const EntityId& id) {
    return std::visit([](const auto& typed) { return static_cast<long>(typed.value); }, id);
}

}  // namespace

Expected<EmptyType> buildDocument(const ExportRequest& request, ojson::Object& document) {
    EntitySource source(request.records, nullptr, request.workspace);
    DependencyList list;
    std::vector<Optional<EntityUuid>> chosen;
    for (const EntityId& id : request.ids) {
        chosen.push_back(request.workspace ? uuidFromId(*request.workspace, id) : Optional<EntityUuid>{});
        if (chosen.back()) collectWithDependencies(source, list, *chosen.back());
    }
    for (const EntityData& record : request.records)
        if (Optional<EntityUuid> uuid = record.entityUuid()) collectWithDependencies(source, list, *uuid);

    initDocument(document);
    ojson::Array& dependencies = document.getArray("dependencies");
    for (const EntityUuid& uuid : list.entries()) {
        const EntityData* record = source.find(uuid);
        if (!record) {
            log::write(log::Warn, "failed to find dependency entry for UUID {} (type: {})", uuid.uuid().toString(),
                       kindName(uuid.kind()));
            continue;
        }
        auto data = std::make_unique<ojson::Object>();
        if (auto written = std::visit(WriteRecordJson{*data}, record->records()); !written)
            return std::unexpected(written.error());
        ojson::Object& element = dependencies.addObject();
        element.set("data", std::move(data));
        element.setString("type", kindName(uuid.kind()));
    }

    ojson::Array& uuids = document.getArray("uuids");
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (!chosen[i]) return makeError(fmt::format("Failed to find UUID for id {}", rowIdOf(request.ids[i])));
        uuids.addString().set(chosen[i]->uuid().toString());
    }
    for (const EntityData& record : request.records)
        if (Optional<EntityUuid> uuid = record.entityUuid()) uuids.addString().set(uuid->uuid().toString());

    ojson::Array* avatars = nullptr;
    for (const EntityUuid& uuid : list.entries()) {
        Optional<std::vector<u8>> bytes = source.avatar(uuid);
        if (!bytes) continue;
        if (!avatars) avatars = &document.putArray("avatars");
        ojson::Object& element = avatars->addObject();
        element.setString("data_b64", base64::encode(bytes->data(), bytes->size()));
        element.setString("uuid", uuid.uuid().toString());
    }
    return EmptyType{};
}

Expected<EmptyType> writeFile(const std::filesystem::path& path, const ExportRequest& request) {
    ojson::Object document;
    if (auto built = buildDocument(request, document); !built) return built;
    if (request.format == FileFormat::json) {
        const std::string text = encodeText(document, true);
        return writeFileBytes(path, text.data(), text.size());
    }
    const std::vector<u8> bytes = encodeBinary(document);
    return writeFileBytes(path, bytes.data(), bytes.size());
}

}  // namespace exporter3
