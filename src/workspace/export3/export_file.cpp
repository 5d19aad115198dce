#include "workspace/export3/export_file.h"

#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <system_error>

#include <unistd.h>

#include "program/updater/build_info.h"
#include "util/json/json.h"
#include "util/programdata/compression.h"

namespace exporter3 {

void initDocument(ojson::Object& document) {
    document.setUInt32("version", kDocumentVersion);
    ojson::Object& software = document.putObject("software");
    software.setString("name", "Orvanta");
    software.setString("version", fmt::format("{}{}.{}.{}", updater::kVersionPrefix, updater::kVersionMajor,
                                              updater::kVersionMinor, updater::kVersionPatch));
    document.putArray("dependencies");
    document.putArray("uuids");
}

std::vector<u8> encodeBinary(const ojson::Object& document) {
    std::vector<u8> packed;
    document.writeMsgpack(packed);
    uniqdata<unsigned char> compressed = deflateBuffer(packed.data(), static_cast<u32>(packed.size()), 9);
    std::vector<u8> file(kBinaryHeaderSize + compressed.size(), 0);
    std::memcpy(file.data(), kBinaryMagic.data(), kBinaryMagic.size());
    if (compressed.size() != 0) std::memcpy(file.data() + kBinaryHeaderSize, compressed.data(), compressed.size());
    return file;
}

std::string encodeText(const ojson::Object& document, bool pretty) { return document.write(pretty, 0); }

Expected<EmptyType> writeFileBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return makeError("failed to open file for writing");
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (!written || !flushed || !closed) {
        std::filesystem::remove(temporary, error);
        return makeError("write failed");
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return makeError("write failed");
    }
    return EmptyType{};
}

}  // namespace exporter3
