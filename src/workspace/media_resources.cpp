#include "workspace/media_resources.h"

#include <limits>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <zlib.h>

#include <algorithm>

#include "util/error.h"
#include "util/log.h"
#include "util/programdata/compression.h"
#include "workspace/workspace.h"

namespace workspace {

bool mediaResourceSave(Workspace*& workspace, MediaID mediaId, std::string_view name, Optional<i64>& rowId,
                       const void* data, std::size_t size, u8 level) {
    if (size > std::numeric_limits<u32>::max()) throwErrorText("Media resource \"{}\" is too large", name);
    // deflateBuffer sizes its output for the worst case, so incompressible data (JPEG bytes) is
    // stored as a whole stream too.
    uniqdata<unsigned char> packed = deflateBuffer(data, static_cast<u32>(size), level);
    if (packed.empty()) throw std::bad_alloc();
    if (packed.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throwErrorText("Media resource \"{}\" is too large", name);

    SQLite::Statement statement(workspace->database(),
                                "INSERT OR REPLACE INTO media_resources (id, media_id, name, data) VALUES (?,?,?,?)");
    if (rowId) statement.bind(1, static_cast<int64_t>(*rowId));
    statement.bind(2, static_cast<int64_t>(mediaId.value));
    statement.bind(3, std::string(name));
    statement.bind(4, packed.data(), static_cast<int>(packed.size()));
    statement.exec();
    rowId = static_cast<i64>(workspace->database().getLastInsertRowid());
    return true;
}

namespace {

bool loadResourceRow(SQLite::Database& database, std::string_view name, i64 rowId, uniqdata<unsigned char>& out) {
    SQLite::Statement statement(database, "SELECT name, data FROM media_resources WHERE id=?");
    statement.bind(1, static_cast<int64_t>(rowId));
    log::write(log::Debug, "Unpacking data \"{}\"", name);
    if (!statement.executeStep()) return false;
    SQLite::Column stored = statement.getColumn(0);
    const std::string_view storedName(static_cast<const char*>(stored.getBlob()),
                                      static_cast<std::size_t>(stored.getBytes()));
    if (storedName != name) return false;
    SQLite::Column data = statement.getColumn(1);
    const bool ok = inflateBuffer(data.getBlob(), static_cast<u32>(data.getBytes()), out, false, 0);
    log::write(log::Trace, "data size: {} bytes", out.size());
    return ok;
}

// Expands one zlib stream into at most `maxSize` bytes, straight into a buffer that grows by
// doubling; false on a damaged stream, one that does not end, or one that expands further.
bool inflateBounded(const void* input, std::size_t length, std::size_t maxSize, uniqdata<unsigned char>& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(input));
    stream.avail_in = static_cast<uInt>(length);
    // One byte beyond the bound shows a stream that expands further.
    const std::size_t limit = maxSize + 1;
    uniqdata<unsigned char> buffer = uniqdata<unsigned char>::allocate(
        std::min(limit, std::max<std::size_t>(length * 4, 4096)));
    std::size_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == buffer.size()) {
            if (buffer.size() == limit) break;
            buffer.resize(std::min(limit, buffer.size() * 2));
        }
        const std::size_t room = std::min<std::size_t>(buffer.size() - produced, std::numeric_limits<uInt>::max());
        stream.next_out = buffer.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_out != 0) break;  // input ended early
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced > maxSize) return false;
    if (produced == 0)
        buffer.reset();
    else
        buffer.resize(produced);
    out = std::move(buffer);
    return true;
}

}  // namespace

bool mediaResourceLoadOwned(Workspace*& workspace, MediaID mediaId, std::string_view name, const Optional<i64>& rowId,
                            std::size_t maxSize, uniqdata<unsigned char>& out) {
    if (!rowId) return false;
    SQLite::Statement statement(workspace->database(),
                                "SELECT name, data FROM media_resources WHERE id=? AND media_id=?");
    statement.bind(1, static_cast<int64_t>(*rowId));
    statement.bind(2, static_cast<int64_t>(mediaId.value));
    if (!statement.executeStep()) return false;
    SQLite::Column stored = statement.getColumn(0);
    if (std::string_view(static_cast<const char*>(stored.getBlob()), static_cast<std::size_t>(stored.getBytes())) !=
        name)
        return false;
    SQLite::Column data = statement.getColumn(1);
    return inflateBounded(data.getBlob(), static_cast<std::size_t>(data.getBytes()), maxSize, out);
}

bool mediaResourceLoad(Workspace*& workspace, std::string_view name, const Optional<i64>& rowId,
                       uniqdata<unsigned char>& out) {
    if (!rowId) return false;
    return loadResourceRow(workspace->database(), name, *rowId, out);
}

bool mediaResourceLoadReadOnly(std::string_view databasePath, std::string_view name, const Optional<i64>& rowId,
                               uniqdata<unsigned char>& out) {
    if (!rowId) return false;
    try {
        SQLite::Database database(std::string(databasePath), SQLite::OPEN_READONLY);
        database.setBusyTimeout(ReadOnlyBusyTimeoutMs);
        return loadResourceRow(database, name, *rowId, out);
    } catch (const std::exception& e) {
        log::write(log::Error, "Reading media resource \"{}\" failed: {}", name, e.what());
        return false;
    }
}

}  // namespace workspace
