#include "workspace/export3/export_reader.h"

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <system_error>

#include <zlib.h>

#include "program/entity_kind.h"
#include "util/base64.h"
#include "util/json/json.h"
#include "workspace/export3/export_file.h"

namespace exporter3 {

namespace {

constexpr const char* kInvalidText = "Invalid file or JSON";
constexpr const char* kNewerText = "This file was saved in a newer version of Orvanta. Please update your software.";
constexpr std::size_t kReaderInitialInflate = 32768;

// One zlib stream into a buffer that starts at 32 KiB and grows ×4, but never past `cap`:
// output beyond it means a bomb or a lie, and the read fails before the memory is taken.
bool inflateCapped(const u8* input, std::size_t length, std::size_t cap, std::vector<u8>& output) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(length);
    output.resize(std::min(kReaderInitialInflate, cap));
    std::size_t produced = 0;
    int rc = Z_OK;
    for (;;) {
        if (produced == output.size()) {
            if (output.size() >= cap) break;
            output.resize(std::min(output.size() * 4, cap));
        }
        stream.next_out = output.data() + produced;
        stream.avail_out = static_cast<uInt>(output.size() - produced);
        rc = inflate(&stream, Z_NO_FLUSH);
        produced = output.size() - stream.avail_out;
        if (rc != Z_OK) break;
        if (stream.avail_in == 0 && stream.avail_out != 0) break;  // truncated stream
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        output.clear();
        output.shrink_to_fit();
        return false;
    }
    output.resize(produced);
    return true;
}

ojson::ValuePtr decodeRoot(const u8* bytes, u32 length) {
    if (std::memcmp(bytes, kBinaryMagic.data(), kBinaryDetectSize) != 0)
        return ojson::parse(reinterpret_cast<const char*>(bytes), length);
    const std::size_t cap = std::min(kMaxInflatedSize, std::size_t{length} * kMaxInflateRatio);
    std::vector<u8> packed;
    if (!inflateCapped(bytes + kBinaryHeaderSize, length - kBinaryHeaderSize, cap, packed)) return nullptr;
    try {
        return ojson::fromMsgpack(packed.data(), packed.size());
    } catch (...) {
        // A damaged file is the user's problem to hear about, never a crash.
        return nullptr;
    }
}

template <class Record>
Expected<EntityData> readRecord(const ojson::Object& data) {
    Record record;
    if (auto read = record.fromJSON(data); !read) return std::unexpected(read.error());
    return EntityData(std::move(record));
}

Expected<EntityData> readRecordOfKind(EntityKind kind, const ojson::Object& data) {
    switch (kind) {
    case EntityKind::CodingBoard: return readRecord<db::CodingBoardData>(data);
    case EntityKind::Kit:
    case EntityKind::TagGroup: return readRecord<db::TagGroupData>(data);
    case EntityKind::Label: return readRecord<db::LabelData>(data);
    case EntityKind::Player: return readRecord<db::PlayerData>(data);
    case EntityKind::Tag: return readRecord<db::TagData>(data);
    case EntityKind::Tagging: return readRecord<db::TaggingData>(data);
    case EntityKind::Team: return readRecord<db::TeamData>(data);
    case EntityKind::Shortcut: return readRecord<db::ShortcutData>(data);
    default: break;
    }
    return makeError(kInvalidText);
}

Optional<Uuid> uuidOf(const ojson::Value& value) {
    const auto* text = value.type() == ojson::Type::String ? &value.castString() : nullptr;
    Uuid uuid;
    if (!text || !Uuid::parse(text->payload(), uuid)) return {};
    return uuid;
}

}  // namespace

const EntityData* Selection::findRecord(const Uuid& uuid) const {
    for (const EntityData& record : records)
        if (record.uuid() == uuid) return &record;
    return nullptr;
}

const Avatar* Selection::findAvatar(const Uuid& uuid) const {
    for (const Avatar& avatar : avatars)
        if (avatar.uuid == uuid) return &avatar;
    return nullptr;
}

Expected<Selection> readDocument(const u8* bytes, u32 length) {
    if (!bytes || length < kBinaryHeaderSize) return makeError(kInvalidText);
    ojson::ValuePtr root = decodeRoot(bytes, length);
    const ojson::Object* document = root ? root->asObject() : nullptr;
    if (!document) return makeError(kInvalidText);

    const ojson::Number* version = document->tryGetNumber("version");
    if (!version) return makeError(kInvalidText);
    const u32 number = static_cast<u32>(version->toInt64());
    if (number < kDocumentVersion) return makeError(kInvalidText);
    if (number != kDocumentVersion) return makeError(kNewerText);

    const ojson::Array* dependencies = document->tryGetArray("dependencies");
    const ojson::Array* uuids = document->tryGetArray("uuids");
    if (!dependencies || !uuids) return makeError(kInvalidText);

    Selection selection;
    for (const ojson::ValuePtr& element : uuids->payload())
        if (element)
            if (Optional<Uuid> uuid = uuidOf(*element)) selection.uuids.push_back(*uuid);

    for (const ojson::ValuePtr& element : dependencies->payload()) {
        const ojson::Object* entry = element ? element->asObject() : nullptr;
        if (!entry) continue;
        const ojson::String* type = entry->tryGetString("type");
        if (!type) return makeError("entry \"type\" not found");
        const ojson::Object* data = entry->tryGetObject("data");
        if (!data) continue;
        Optional<EntityKind> kind = kindFromName(type->payload());
        if (!kind) return makeError(fmt::format("Unknown dependency type \"{}\"", type->payload()));
        if (*kind == EntityKind::Comment || *kind == EntityKind::Match || *kind == EntityKind::Report) continue;
        Expected<EntityData> record = readRecordOfKind(*kind, *data);
        if (!record) return std::unexpected(record.error());
        selection.records.push_back(std::move(*record));
    }

    if (const ojson::Array* avatars = document->tryGetArray("avatars")) {
        for (const ojson::ValuePtr& element : avatars->payload()) {
            const ojson::Object* entry = element ? element->asObject() : nullptr;
            if (!entry) continue;
            const ojson::Value* uuidValue = entry->find("uuid");
            Optional<Uuid> uuid = uuidValue ? uuidOf(*uuidValue) : Optional<Uuid>{};
            if (!uuid) return makeError("entry \"uuid\" not found");
            const ojson::String* text = entry->tryGetString("data_b64");
            if (!text) return makeError("entry \"data_b64\" not found");
            Avatar avatar{*uuid, {}};
            try {
                std::string decoded = base64::decode(text->payload());
                avatar.bytes.assign(decoded.begin(), decoded.end());
            } catch (const std::exception&) {
                // Invalid Base64 is an empty picture, not a failed import.
            }
            selection.avatars.push_back(std::move(avatar));
        }
    }
    return selection;
}

Expected<Selection> readDocumentFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return makeError("File not found");
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return makeError("File not found");
    if (size < kBinaryHeaderSize || size > kMaxFileSize) return makeError(kInvalidText);
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return makeError(kInvalidText);
    return readDocument(bytes.data(), static_cast<u32>(bytes.size()));
}

}  // namespace exporter3
