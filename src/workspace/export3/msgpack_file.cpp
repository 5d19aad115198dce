#include "workspace/export3/msgpack_file.h"

#include <span>

#include "util/error.h"
#include "util/fs/file.h"
#include "util/fs/filesystem.h"
#include "util/uniqdata.h"

std::unique_ptr<ojson::Object> loadMsgPackFile(std::string_view path) {
    File file;
    if (!file.open(path, "rb")) throwErrorText("Failed to load {}", path);
    bool sizeError = false;
    const u64 size = fs::fileSize(path, &sizeError);
    if (sizeError) throwErrorText("Failed to load {}", path);
    if (size > kMaxMsgPackFileSize) throwRuntimeError("Too large file size");

    // Exactly the size that was checked: a file that grows meanwhile is read only that far,
    // which leaves a truncated document that the decoder refuses.
    auto buffer = uniqdata<unsigned char>::allocate(static_cast<std::size_t>(size));
    const std::size_t got = size ? file.read(buffer.data(), buffer.size()) : 0;
    file.close();

    auto root = std::make_unique<ojson::Object>();
    if (got != size || !root->readMsgpack(std::span<const u8>(buffer.data(), got)))
        throwRuntimeError("Invalid MsgPack file");
    return root;
}
