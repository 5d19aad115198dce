#include "archive_writer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <zlib.h>

#include "util/programdata/scramble.h"

namespace programdata_pack {

namespace {

constexpr std::uint64_t kMaxEntrySize = std::numeric_limits<std::uint32_t>::max();

void putLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool checkName(const std::string& name, std::string* error) {
    if (name.size() > 255) {
        if (error) *error = "entry name longer than 255 bytes: " + name;
        return false;
    }
    return true;
}

std::string lowerExtension(std::string_view name) {
    std::size_t slash = name.rfind('/');
    std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(file.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

bool isPrecompressed(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kCompressed = {
        "gz", "webp", "opus", "ogg", "mp3", "png", "jpg", "jpeg", "zip", "xz", "zst", "bz2"};
    std::string ext = lowerExtension(name);
    return std::find(kCompressed.begin(), kCompressed.end(), ext) != kCompressed.end();
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> content) {
    // compressBound covers incompressible input, so one call always finishes the stream.
    uLongf capacity = compressBound(static_cast<uLong>(content.size()));
    std::vector<std::uint8_t> out(capacity);
    int rc = compress2(out.data(), &capacity, content.data(), static_cast<uLong>(content.size()), 9);
    if (rc != Z_OK) throw std::runtime_error("zlib compression failed");
    out.resize(capacity);
    return out;
}

bool ArchiveWriter::add(std::string name, std::span<const std::uint8_t> content, Storage storage, std::string* error) {
    if (!checkName(name, error)) return false;
    if (content.size() > kMaxEntrySize) {
        if (error) *error = "entry of 4 GiB or more: " + name;
        return false;
    }
    Entry entry;
    entry.size = static_cast<std::uint32_t>(content.size());
    bool compress = storage == Storage::Compressed ||
                    (storage == Storage::Auto && !content.empty() && !isPrecompressed(name));
    if (compress) {
        std::vector<std::uint8_t> packed = zlibCompress(content);
        // Content that does not shrink is stored as it is unless compression was asked for.
        if (storage == Storage::Compressed || packed.size() < content.size()) {
            entry.stored = std::move(packed);
            entry.compressed = true;
        }
    }
    if (!entry.compressed) entry.stored.assign(content.begin(), content.end());
    if (entry.stored.size() > kMaxEntrySize) {
        if (error) *error = "stored entry of 4 GiB or more: " + name;
        return false;
    }
    entry.name = std::move(name);
    entries_.push_back(std::move(entry));
    return true;
}

bool ArchiveWriter::addStoredForm(std::string name, std::vector<std::uint8_t> stored, std::uint32_t size,
                                  bool compressed, std::string* error) {
    if (!checkName(name, error)) return false;
    if (stored.size() > kMaxEntrySize) {
        if (error) *error = "stored entry of 4 GiB or more: " + name;
        return false;
    }
    entries_.push_back(Entry{std::move(name), std::move(stored), size, compressed});
    return true;
}

std::vector<std::uint8_t> ArchiveWriter::buildPlain() const {
    std::size_t indexSize = 4;
    std::size_t dataSize = 0;
    for (const Entry& e : entries_) {
        indexSize += 1 + e.name.size() + 8 + 4 + 4 + 1;
        dataSize += e.stored.size();
    }
    std::vector<std::uint8_t> out;
    out.reserve(indexSize + dataSize);
    putLe(out, entries_.size(), 4);
    std::uint64_t offset = 0;
    for (const Entry& e : entries_) {
        out.push_back(static_cast<std::uint8_t>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        putLe(out, offset, 8);
        putLe(out, e.stored.size(), 4);
        putLe(out, e.size, 4);
        out.push_back(e.compressed ? 1 : 0);
        offset += e.stored.size();
    }
    for (const Entry& e : entries_) out.insert(out.end(), e.stored.begin(), e.stored.end());
    return out;
}

std::vector<std::uint8_t> ArchiveWriter::build() const {
    std::vector<std::uint8_t> bytes = buildPlain();
    programdata_key::scramble(bytes.data(), bytes.size(), 0);
    return bytes;
}

bool ArchiveWriter::writeTo(const std::string& path, std::string* error) const {
    std::vector<std::uint8_t> bytes = build();
    std::string temporary = path + ".partial";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
    }
    return ok;
}

}  // namespace programdata_pack
